// What the settings overview, the jump and version windows and the
// peak/valley list compute without a window: the overview's values, the
// jump's target, the controller line, the list's rows and its pages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "display/CursorKeys.h"
#include "display/WaveList.h"
#include "display/dialogs/Uversion2.h"
#include "settings/SettingsOverview.h"

using namespace mira;

namespace {

DataModel defaults(Language lang = Language::English, int start = 380) {
    DataModel m(editionFor(lang, start));
    InitDefaultsModel(m);
    SetConfigDefaults(m);
    return m;
}

// Value label -> text; a label without a text maps to "<keeps>".
std::map<std::string, std::string> shown(const DataModel& m) {
    std::map<std::string, std::string> out;
    for (const OverviewValue& v : SettingsOverviewValues(m)) {
        EXPECT_EQ(out.count(v.label), 0u) << "one value per label: " << v.label;
        out[v.label] = v.text ? *v.text : "<keeps>";
    }
    return out;
}

// A configuration written by hand: every setting away from its default.
DataModel handWritten(Language lang) {
    DataModel m = defaults(lang);
    m.ConfigPath = "/home/operator/films/coat-line-2.env";
    ConfigRecord& c = m.Config;
    c.ShowReference = true;
    c.SampleTime = 250;
    c.WaveFullScale = false;
    m.SMinWave = 400;
    m.SMaxWave = 700;
    c.WavePitch = 50;
    c.ReflAutoScale = false;
    c.ReflMax = 12.5;
    c.ReflMin = -0.25;
    c.ReflAutoInterval = false;
    c.ReflInterval = 2.50005;
    c.AverageMin = 420;
    c.AverageMax = 680;
    c.TextStep = 10;
    c.DiagramXY = false;
    c.Illuminant = IlluminantD65;
    c.Fov2Degree = false;
    c.LabScale = LabScale10;
    c.RefDispersion.Kind = KindFixed;
    c.RefDispersion.FixedValue = 4.25;
    c.RefDispersion.Schott = {1.5, -0.0091988101, 0, 1e-10, 2.8558727e-05, -123456.75};
    c.RefDispersion.DispersionPath = "/home/measure/standard/films/bk7.ind";
    c.StandardPath = "/srv/std/lens.std";
    c.ThickEnabled = true;
    c.ThickType = ThickTypeC;
    c.ThickUnit = ThickUnitOptical;
    c.FilmDispersion.Kind = KindBoard;
    c.FilmDispersion.FixedValue = 1.38;
    c.FilmDispersion.SellmeierB = {0.5, 0.25, 129.617662};
    c.FilmDispersion.DispersionPath = "mgf2.ind";
    c.FilmDispersion.BoardDataPath = "/home/measure/standard/films/board.csv";
    return m;
}

} // namespace

TEST(SettingsOverview, DefaultSettings) {
    const auto v = shown(defaults());
    const std::map<std::string, std::string> expected = {
        {"valConfigPath", "mira.env"},
        {"valShowReference", "Hide"},
        {"valSampleTime", "3000"},
        {"valWaveFullScale", "On"},
        {"valMinWave", "380"},
        {"valMaxWave", "780"},
        {"valWavePitch", "100"},
        {"valReflAutoScale", "On"},
        {"valReflMax", "4.0000"},
        {"valReflMin", "0.0000"},
        {"valReflAutoInterval", "On"},
        {"valReflInterval", "1.0000"},
        {"valAverageMin", " 380"},
        {"valAverageMax", " 780"},
        {"valTextStep", "1"},
        {"valDiagram", "XYZ"},
        {"valIlluminant", "A"},
        {"valFieldOfView", "2"},
        {"valLabScale", "40"},
        {"valRefKind", "Sellmeier"},
        {"valRefFixed", "4.0000"},
        {"valRefA0", "2.2702566E+00"},
        {"valRefA1", "-9.1988101E-03"},
        {"valRefA5", "-1.2566486E-06"},
        {"valRefSellA1", "1.1515019E+00"},
        {"valRefSellB3", "1.2961766E+02"},
        {"valRefFile", ""},
        {"valRefFolder", ""},
        {"valStdFile", ""},
        {"valStdFolder", ""},
        {"valThickEnabled", "Off"},
        {"valThickType", "typeA"},
        {"valThickUnit", "Physical(n)"},
        {"valFilmKind", "Sellmeier"},
        {"valFilmFixed", "1.2000"},
        {"valFilmSellA2", "1.1858361E-01"},
        {"valFilmFile", ""},
        {"valFilmFolder", ""},
        {"valBoardFile", ""},
        {"valBoardFolder", ""},
    };
    for (const auto& [label, text] : expected) {
        ASSERT_TRUE(v.count(label)) << label;
        EXPECT_EQ(v.at(label), text) << label;
    }
    // ConfigPath, 21 rows of their own, the two dispersions' kind, fixed
    // value and 12 coefficients, and four file names with their folders.
    EXPECT_EQ(v.size(), 1u + 21u + 2u * 14u + 4u * 2u);
}

TEST(SettingsOverview, HandWrittenConfigurationInBothLanguages) {
    const struct {
        Language lang;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {Language::English,
         {{"valShowReference", "Display"}, {"valDiagram", "L*a*b "}, {"valRefKind", "Fixed value"},
          {"valThickUnit", "Optical(nd)"}, {"valFilmKind", "Board refraction index"}}},
        {Language::Japanese,
         {{"valShowReference", "表示"}, {"valDiagram", "L*a*b色度図"}, {"valRefKind", "固定値"},
          {"valThickUnit", "光学膜厚(nd)"}, {"valFilmKind", "基板反射率"}}},
    };
    const std::map<std::string, std::string> sameInBoth = {
        {"valConfigPath", "/home/operator/films/coat-line-2.env"},
        {"valSampleTime", "250"},
        {"valWaveFullScale", "Off"},
        {"valMinWave", "400"},
        {"valMaxWave", "700"},
        {"valWavePitch", "50"},
        {"valReflAutoScale", "Off"},
        {"valReflMax", "12.5000"},
        {"valReflMin", "-0.2500"},
        {"valReflAutoInterval", "Off"},
        {"valReflInterval", "2.5001"},
        {"valAverageMin", " 420"},
        {"valAverageMax", " 680"},
        {"valTextStep", "10"},
        {"valIlluminant", "D65"},
        {"valFieldOfView", "10"},
        {"valLabScale", "10"},
        {"valRefFixed", "4.2500"},
        {"valRefA0", "1.5000000E+00"},
        {"valRefA2", "0.0000000E+00"},
        {"valRefA3", "1.0000000E-10"},
        {"valRefA4", "2.8558727E-05"},
        {"valRefA5", "-1.2345675E+05"},
        // The folder is shortened to 18 (its two ends around the filler); the name is whole.
        {"valRefFile", "bk7.ind"},
        {"valRefFolder", "/home/me. . d/films/"},
        {"valStdFile", "lens.std"},
        {"valStdFolder", "/srv/std/"},
        {"valThickEnabled", "On"},
        {"valThickType", "typeC"},
        {"valFilmFixed", "1.3800"},
        {"valFilmSellB1", "5.0000000E-01"},
        {"valFilmSellB3", "1.2961766E+02"},
        {"valFilmFile", "mgf2.ind"},
        {"valFilmFolder", ""},
        {"valBoardFile", "board.csv"},
        // The film's folders are shortened to 16.
        {"valBoardFolder", "/home/m. . /films/"},
    };
    for (const auto& c : cases) {
        const auto v = shown(handWritten(c.lang));
        for (const auto* table : {&c.expected, &sameInBoth})
            for (const auto& [label, text] : *table) {
                ASSERT_TRUE(v.count(label)) << label;
                EXPECT_EQ(v.at(label), text) << label << (c.lang == Language::Japanese ? " (ja)" : " (en)");
            }
    }
}

TEST(SettingsOverview, ChoicesWithoutAWordKeepTheLabel) {
    DataModel m = defaults();
    m.Config.Illuminant = IlluminantValue(5);
    m.Config.LabScale = LabScaleValue(3);
    m.Config.ThickType = ThickTypeValue(-1);
    m.Config.ThickUnit = ThickUnitValue(2);
    m.Config.RefDispersion.Kind = KindBoard; // the reference has no board kind
    m.Config.FilmDispersion.Kind = 5;
    const auto v = shown(m);
    for (const char* label : {"valIlluminant", "valLabScale", "valThickType", "valThickUnit", "valRefKind", "valFilmKind"})
        EXPECT_EQ(v.at(label), "<keeps>") << label;
    // The rest is shown as always.
    EXPECT_EQ(v.at("valRefFixed"), "4.0000");
    EXPECT_EQ(v.at("valFieldOfView"), "2");
}

TEST(SettingsOverview, TheFortyEditionShowsTheSameRows) {
    DataModel m = defaults(Language::English, 440);
    const auto v = shown(m);
    EXPECT_EQ(v.size(), shown(defaults()).size());
    EXPECT_EQ(v.at("valMinWave"), "440");
    EXPECT_EQ(v.at("valAverageMax"), " 840");
}

TEST(JumpWave, ReadsTheEntryAndChecksTheRange) {
    const struct {
        const char* entry;
        double waveMin, waveMax;
        std::optional<int> expected;
    } cases[] = {
        {"500", 380, 780, 500},
        {"380", 380, 780, 380},
        {"780", 380, 780, 780},
        {"999", 380, 780, std::nullopt},
        {"379", 380, 780, std::nullopt},
        {"", 380, 780, std::nullopt},  // an empty box reads 0
        {"0", 0, 780, 0},
        {"050", 40, 780, 50},
        {"450", 500, 600, std::nullopt}, // outside a narrowed range
        {"600", 500, 600, 600},
        // A range with half-nanometre ends holds only the whole wavelengths inside it.
        {"380", 380.5, 779.5, std::nullopt},
        {"381", 380.5, 779.5, 381},
        {"1e400", 380, 780, std::nullopt},
    };
    for (const auto& c : cases) {
        DataModel m = defaults();
        m.Config.WaveMin = c.waveMin;
        m.Config.WaveMax = c.waveMax;
        EXPECT_EQ(JumpWave(m, c.entry), c.expected) << '"' << c.entry << '"';
    }
    // The reciprocal view takes the entry as a wavelength too.
    DataModel m = defaults();
    m.DisplayMode = ModeReciprocal;
    EXPECT_EQ(JumpWave(m, "640"), 640);
}

TEST(VersionWindow, ControllerLineIsCharactersThreeToTwentyOne) {
    EXPECT_EQ(ControllerVersionLine(""), "");
    EXPECT_EQ(ControllerVersionLine("V1"), "");
    EXPECT_EQ(ControllerVersionLine("V1x"), "x");
    EXPECT_EQ(ControllerVersionLine("VRMIRA-H8 Ver 2.10 2001/04/12"), "MIRA-H8 Ver 2.10 20");
    EXPECT_EQ(ControllerVersionLine("VR検査 Ver 1"), "検査 Ver 1");
}

TEST(WaveList, RowsOfAKnownExtremaTable) {
    const ExtremaTable extrema = {
        {523, 3.12346, false}, {501.5, 4.0, true}, {612, 0.00004, false}, {780, 100, true}, {399.49, 12.34565, false},
    };
    EXPECT_EQ(WaveListRows(extrema), (std::vector<std::string>{
                                         "1\tV\t523\t3.1235",
                                         "2\tP\t502\t4.0000", // a half nanometre shows as a whole number
                                         "3\tV\t612\t0.0000",
                                         "4\tP\t780\t100.0000",
                                         "5\tV\t399\t12.3457",
                                     }));
    EXPECT_TRUE(WaveListRows({}).empty());

    ExtremaTable fifty;
    for (int i = 0; i < kMaxExtrema; ++i) fifty.push_back({400.0 + 7 * i, 1.0 + i / 10.0, i % 2 == 0});
    const auto rows = WaveListRows(fifty);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front(), "1\tP\t400\t1.0000");
    EXPECT_EQ(rows.back(), "50\tV\t743\t5.9000");
}

TEST(WaveList, PagesFollowTheSevenTenthsRule) {
    auto rows = [](int n) {
        std::vector<std::string> r;
        for (int i = 1; i <= n; ++i) r.push_back("r" + std::to_string(i));
        return r;
    };
    // A page of 1000 twips and lines of 100: a page ends once its text is
    // more than 7 lines high.
    const double line = 100, paper = 1000;
    EXPECT_EQ(WaveListPages(rows(3), line, paper),
              (std::vector<std::string>{"r1\r\n\r\nr2\r\n\r\nr3\r\n\r\n"}));
    // Row 4 makes 7 lines, not more than 0.7 of the paper; row 5 makes 9
    // and ends the page. What is left is only row 5's empty line: no page.
    const std::string firstPage = "r1\r\n\r\nr2\r\n\r\nr3\r\n\r\nr4\r\n\r\nr5\r\n";
    EXPECT_EQ(WaveListPages(rows(5), line, paper), (std::vector<std::string>{firstPage}));
    // The next page begins with that empty line.
    EXPECT_EQ(WaveListPages(rows(6), line, paper), (std::vector<std::string>{firstPage, "\r\nr6\r\n\r\n"}));
    EXPECT_EQ(WaveListPages(rows(9), line, paper),
              (std::vector<std::string>{firstPage, "\r\nr6\r\n\r\nr7\r\n\r\nr8\r\n\r\nr9\r\n"}));
    // An empty list is one empty page text.
    EXPECT_EQ(WaveListPages({}, line, paper), (std::vector<std::string>{""}));
    // Fifty rows on A4 with a usual line: every row once, in order, each followed by an empty line.
    const auto pages = WaveListPages(rows(50), 240, 16838);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].substr(pages[0].size() - 5), "r26\r\n"); // 51 lines: more than 0.7 of the page
    std::string all;
    for (const auto& pg : pages) all += pg;
    std::string expected;
    for (int i = 1; i <= 50; ++i) expected += "r" + std::to_string(i) + "\r\n\r\n";
    EXPECT_EQ(all, expected);
}
