/*
 * Holds the caption tables of the settings overview, wavelength-jump, version and wavelength-list
 * windows, and the words the overview shows for choice settings in each language. Each accessor
 * keeps a function-local static, built once on the first call, and returns a reference to it. Only
 * the overview table is assembled by code: three literal blocks with two generated sets of twelve
 * dispersion-coefficient rows spliced between them. Those rows' control names are composed
 * strings, stored in a deque that lives as long as the table, because each caption holds only a
 * pointer to its name.
 */
#include "editions/InfoWindowTexts.h"

#include <deque>
#include <string>

namespace mira {

namespace {

// The coefficient rows of a dispersion frame ("capRefA0", "capFilmSellB3",
// ...): their captions are the same in both languages. The names live in
// `names` (a deque: adding one never moves the others).
void addCoefficientRows(std::vector<DialogCaption>& c, std::deque<std::string>& names, const char* frame) {
    // schott serves both as the key suffix and as the caption of the six Schott rows, the same in
    // both languages.
    static const char* const schott[6] = {"A0", "A1", "A2", "A3", "A4", "A5"};
    // The Sellmeier captions keep their double blank; sellKeys, not these captions, form the
    // control names.
    static const char* const sellmeier[6] = {"Sellmeier  A1", "Sellmeier  A2", "Sellmeier  A3",
                                             "Sellmeier  B1", "Sellmeier  B2", "Sellmeier  B3"};
    static const char* const sellKeys[6] = {"SellA1", "SellA2", "SellA3", "SellB1", "SellB2", "SellB3"};
    // All twelve names are appended before any c_str() is taken. A deque grows without moving its
    // strings, so pointers into earlier names stay valid.
    for (int i = 0; i < 6; ++i) names.push_back(std::string("cap") + frame + schott[i]);
    for (int i = 0; i < 6; ++i) names.push_back(std::string("cap") + frame + sellKeys[i]);
    // first indexes the twelve names just added. For "Ref" into an empty deque it is 0, giving
    // "capRefA0" through "capRefSellB3"; the later "Film" call gets 12.
    const size_t first = names.size() - 12;
    for (int i = 0; i < 6; ++i) c.push_back({names[first + size_t(i)].c_str(), schott[i], schott[i]});
    // Rows go in as six Schott, then six Sellmeier, in the same order the names were pushed.
    for (int i = 0; i < 6; ++i) c.push_back({names[first + 6 + size_t(i)].c_str(), sellmeier[i], sellmeier[i]});
}

// Builds the overview table in row order, splicing each frame's coefficient rows directly after
// its dispersion-parameter row.
std::vector<DialogCaption> makeOverviewCaptions(std::deque<std::string>& names) {
    std::vector<DialogCaption> c = {
        {"table", "MIRA setting list", "MIRA設定一覧"},
        {"Frame2", "Configuration file", "環境ﾌｧｲﾙ名"},
        {"Frame4", "Theoretical reflectance", "理論反射率"},
        {"capShowReference", "Reference data", "ﾘﾌｧﾚﾝｽﾃﾞｰﾀを表示"},
        {"Frame10", "Sampling setting", "ｻﾝﾌﾟﾘﾝｸﾞ設定"},
        {"capSampleTime", "Sampling time", "ｻﾝﾌﾟﾘﾝｸﾞ時間"},
        {"unitSampleTime", "mSec", "mSec"},
        {"Frame5", "Wavelength", "波長"},
        {"capWaveFullScale", "Full scale", "ﾌﾙｽｹｰﾙ"},
        {"capMinWave", "Minimum wavelength", "最短波長"},
        {"unitMinWave", "[nm]", "[nm]"},
        {"capMaxWave", "Maximum wavelength", "最長波長"},
        {"unitMaxWave", "[nm]", "[nm]"},
        {"capWavePitch", "Scale pitch", "目盛り間隔"},
        {"unitWavePitch", "[nm]", "[nm]"},
        {"Frame6", "Reflectance", "反射率"},
        {"capReflAutoScale", "Automatical scale", "自動ｽｹｰﾘﾝｸﾞ"},
        {"capReflMax", "Maximum", "最大値"},
        {"unitReflMax", "[%]", "[%]"},
        {"capReflMin", "Minimum", "最小値"},
        {"unitReflMin", "[%]", "[%]"},
        {"capReflAutoInterval", "Automacial scale", "自動目盛り"},
        {"capReflInterval", "Scale interval", "目盛り間隔"},
        {"unitReflInterval", "[%]", "[%]"},
        {"capAverageMin", "Average min", "平均最小波長"},
        {"unitAverageMin", "[nm]", "[nm]"},
        {"capAverageMax", "Average max", "平均最大波長"},
        {"unitAverageMax", "[nm]", "[nm]"},
        {"Frame7", "Display text", "ﾃｷｽﾄ表示"},
        {"capTextStep", "Step size", "表示ｽﾃｯﾌﾟ"},
        {"Frame1", "Chromaticity diagram", "色度図"},
        {"capDiagram", "Display setting", "表示設定"},
        {"capIlluminant", "Light source", "標準光源設定"},
        {"capFieldOfView", "Field of view", "視野設定"},
        {"capLabScale", "L*a*b memory", "L*a*bﾒﾓﾘ"},
        {"Frame8", "Reference setting", "ﾘﾌｧﾚﾝｽ設定"},
        {"capRefKind", "Reference setting", "ﾘﾌｧﾚﾝｽ設定"},
        {"capRefFixed", "Fixed reference", "固定ﾘﾌｧﾚﾝｽ値"},
        {"unitRefFixed", "[%]", "[%]"},
        {"capRefParameter", "Dispersion parameter", "分散式ﾊﾟﾗﾒｰﾀ"},
    };
    addCoefficientRows(c, names, "Ref");
    const std::vector<DialogCaption> middle = {
        {"capRefFile", "Filename", "ﾘﾌｧﾚﾝｽﾌｧｲﾙ名"},
        {"capRefFolder", "Directory", "ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ"},
        {"Frame9", "Standard", "規格"},
        {"capStdFile", "Filename", "規格ﾌｧｲﾙ"},
        {"capStdFolder", "Directory", "ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ"},
        {"Frame3", "Film thickness measurement setting", "膜厚測定設定"},
        {"capThickEnabled", "Film thickness", "膜厚測定"},
        {"capThickType", "Measurement type", "測定タイプ"},
        {"capThickUnit", "Unit", "単位"},
        {"capFilmKind", "Index setting", "屈折率設定"},
        {"capFilmFixed", "Fixed value", "固定値"},
        {"unitFilmFixed", "[n]", "[n]"},
        {"capFilmParameter", "Dispersion parameter", "分散式ﾊﾟﾗﾒｰﾀ"},
    };
    c.insert(c.end(), middle.begin(), middle.end());
    addCoefficientRows(c, names, "Film");
    const std::vector<DialogCaption> last = {
        {"capFilmFile", "Refraction index", "屈折率ﾌｧｲﾙ名"},
        {"capFilmFolder", "Directory", "ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ"},
        {"capBoardFile", "Board index", "基板ﾌｧｲﾙ名"},
        {"capBoardFolder", "Directory", "ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ"},
        {"Command1", "Close", "Close"},
        {"Command2", "Print", "Print"},
    };
    c.insert(c.end(), last.begin(), last.end());
    return c;
}

} // namespace

const std::vector<DialogCaption>& settingsOverviewCaptions() {
    // names is declared before c, so it is built first and destroyed after it; the captions'
    // pointers into it never dangle while c exists.
    static std::deque<std::string> names; // the captions point into it
    // makeOverviewCaptions runs only on the first call; later calls return the same vector.
    static const std::vector<DialogCaption> c = makeOverviewCaptions(names);
    return c;
}

const std::vector<DialogCaption>& jumpCaptions() {
    // The first row names the window itself and gives its title; the rest name its controls.
    static const std::vector<DialogCaption> c = {
        {"JampWave", "Move", "ｼﾞｬﾝﾌﾟ"},
        {"Frame1", "Move to", "ｼﾞｬﾝﾌﾟ設定"},
        {"Label1", "Enter wavelength", "移動先の波長を指定して下さい"},
        {"Label3", "1/", "1/"},
        {"Command1", "OK", "OK"},
        {"Command2", "Cancel", "Cancel"},
    };
    return c;
}

const std::vector<DialogCaption>& versionCaptions() {
    // Label2 and Label3 read the same in both languages.
    static const std::vector<DialogCaption> c = {
        {"uversion2", "Version", "ﾊﾞｰｼﾞｮﾝ情報"},
        {"Label2", "KESTREL CORPORATION", "KESTREL CORPORATION"},
        {"Label3", "Controller:", "Controller:"},
        {"Command1", "OK", "OK"},
    };
    return c;
}

const std::vector<DialogCaption>& waveListCaptions() {
    static const std::vector<DialogCaption> c = {
        {"WaveListDlg", "Wavelength list", "波長リスト"},
        {"Command1", "OK", "OK"},
        {"PrintBn", "Print", "Print"},
    };
    return c;
}

// kinds follows dispersion kinds 0..4 and must keep that order. The English diagramLab keeps a
// trailing blank; the Japanese one has none.
const SettingsOverviewTexts& settingsOverviewTexts(const Edition& ed) {
    static const SettingsOverviewTexts en{
        .display = "Display",
        .hide = "Hide",
        .diagramXY = "XYZ",
        .diagramLab = "L*a*b ",
        .kinds = {"Fixed value", "Haltman", "Sellmeier", "File", "Board refraction index"},
        .physical = "Physical(n)",
        .optical = "Optical(nd)",
    };
    static const SettingsOverviewTexts ja{
        .display = "表示",
        .hide = "非表示",
        .diagramXY = "XYZ色度図",
        .diagramLab = "L*a*b色度図",
        .kinds = {"固定値", "ﾊﾙﾄﾏﾝ分散式", "ｾﾙﾏｲﾔ分散式", "ﾌｧｲﾙ", "基板反射率"},
        .physical = "物理膜厚(n)",
        .optical = "光学膜厚(nd)",
    };
    // The language alone selects the struct.
    return ed.japanese() ? ja : en;
}

} // namespace mira
