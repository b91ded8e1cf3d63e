/*
 * Provides caption tables for the sampling, graph-setting and test-info dialogs and the texts of
 * the settings messages. Caption tables are static vectors of {control name, English, Japanese}
 * rows, built once and shared by every edition. The messages are two static structs, one per
 * language, and settingsDialogTexts returns the edition's.
 */
#include "editions/SettingsDialogTexts.h"

namespace mira {

// The first row carries the dialog's own name and title, and the rest carry its controls; OK and
// Cancel read the same in both languages.
const std::vector<DialogCaption>& samplingCaptions() {
    static const std::vector<DialogCaption> c = {
        {"sampleset", "Sampling setting", "ｻﾝﾌﾟﾘﾝｸﾞ設定"},
        {"Frame1", "Sampling", "ｻﾝﾌﾟﾘﾝｸﾞ"},
        {"Label2", "Sample time", "ｻﾝﾌﾟﾘﾝｸﾞ時間"},
        {"Label1", "Average number of samples", "取り込み平均回数"},
        {"Command1", "OK", "OK"},
        {"Command2", "Cancel", "Cancel"},
    };
    return c;
}

// Control names are unique only within one table, so Frame1, Label2 or Command1 also appear in
// other dialogs' lists without clashing. Option3..Option6 and Option9..Option11 read the same in
// both languages, since their texts are illuminant letters and scale numbers.
const std::vector<DialogCaption>& graphSettingsCaptions() {
    static const std::vector<DialogCaption> c = {
        {"dispset", "Graph setting", "ｸﾞﾗﾌ設定"},
        {"Tab0", "Theory", "理論反射率"},
        {"Tab1", "Wavelength", "波長"},
        {"Tab2", "Reflectance", "反射率"},
        {"Tab3", "Text", "ﾃｷｽﾄ"},
        {"Tab4", "Chromaticity", "色度図"},
        {"Tab5", "Cursor", "ｶｰｿﾙ"},
        {"Frame14", "Reference", "ﾘﾌｧﾚﾝｽﾃﾞｰﾀ"},
        {"Check2", "Display reference data", "ﾘﾌｧﾚﾝｽﾃﾞｰﾀを表示する"},
        {"Frame10", "Display wavelength", "表示波長"},
        {"Check3", "Full scale", "ﾌﾙｽｹｰﾙ"},
        {"Label2", "Min", "最短波長"},
        {"Label3", "Max", "最長波長"},
        {"Frame11", "Scale", "目盛り"},
        {"Label6", "Pitch", "目盛り間隔"},
        {"Frame8", "Display reflectance", "表示反射率"},
        {"Check4", "Automatic scale", "自動ｽｹｰﾙ"},
        {"Label8", "Reflectance", "反射率"},
        {"Label9", "Max", "最大"},
        {"Label11", "Min", "最小"},
        {"Frame9", "Scale", "目盛り"},
        {"Check5", "Automatic scale", "自動目盛り"},
        {"Label13", "Scale interval", "目盛り間隔"},
        {"frmAverage", "Average", "平均反射率"},
        {"lblMinAve", "Min", "最短波長"},
        {"lblMaxAve", "Max", "最長波長"},
        {"Frame7", "Text display", "ﾃｷｽﾄ表示"},
        {"Label15", "Step size", "表示ｽﾃｯﾌﾟ"},
        {"Frame1", "Display setting", "表示設定"},
        {"Option1", "XYZ chromaticity", "XYZ色度図"},
        {"Option2", "L*a*b chromaticity", "L*a*b色度図"},
        {"Frame2", "Standard light source", "標準光源設定"},
        {"Option3", "A", "A"},
        {"Option4", "B", "B"},
        {"Option5", "C", "C"},
        {"Option6", "D65", "D65"},
        {"Frame3", "Field of view setting", "視野設定"},
        {"Option7", "2 degree view", "2度視野"},
        {"Option8", "10 degree view", "10度視野"},
        {"Frame6", "L*a*b memory", "L*a*bｽｹｰﾙ"},
        {"Option9", "10", "10"},
        {"Option10", "20", "20"},
        {"Option11", "40", "40"},
        {"Frame4", "Min display", "Min表示"},
        {"Check6", "Display Min value", "Min値に表示する"},
        {"Frame5", "Cursor display", "ｶｰｿﾙ表示"},
        {"Check7", "Display cursor", "ｶｰｿﾙを表示する"},
        {"Command1", "OK", "OK"},
        {"Command2", "Cancel", "Cancel"},
    };
    return c;
}

// This dialog's rows take the same {name, English, Japanese} form; names are matched as written,
// so Cansel_b keeps its spelling.
const std::vector<DialogCaption>& testInfoCaptions() {
    static const std::vector<DialogCaption> c = {
        {"AddinpFrm", "Test info", "試料情報"},
        {"Label11", "Test No.", "試料No"},
        {"Label12", "Notes1", "備考１"},
        {"Label14", "Notes2", "備考２"},
        {"Label15", "Date", "測定日"},
        {"OK_b", "OK", "OK"},
        {"Cansel_b", "Cancel", "Cancel"},
    };
    return c;
}

const SettingsDialogTexts& settingsDialogTexts(const Edition& ed) {
    // Most messages carry their numeric limits inside the text, so a changed limit has to be
    // edited in both tables.
    static const SettingsDialogTexts en{
        .sampleTimeRange = "Please enter sample time between 30 and 10000",
        .averageCountRange = "Please enter average number of samples between 1 and 16",
        .samplingFailed = "An error occurred while sampling setting",
        .settingTitle = "Setting",
        .minWaveOut = "Minimum wavelength is out of range",
        .maxWaveOut = "Maximum wavelength is out of range",
        .rangeWord = "<= range <=",
        .closeBracket = ")",
        .waveSpan = "Please enter wavelength range between 20 and 401",
        .pitch = "Please enter scale pitch between 5 and 1000",
        .averageMinOut = "Average wavelength is out of range",
        .averageMaxOut = "Average wavelength is out of range",
        .averageSpan = "Please enter wavelength range between 1 and 401",
        .textStep = "Please enter step size between 1 and 100",
        .reflMax = "Please enter maximum reflection rate between 0 and 100",
        .reflMin = "Please enter minimum reflection rate between 0 and 100",
        .reflSpan = "Please enter reflection rate range",
        .interval = "Please enter scale interval under 100",
        .stockQuestion = "The format is different form current display data. Do you clear current data?",
        .badDate = "Please enter the date as 2024/03/07 14:05:09 or leave it empty",
    };
    // In Japanese, minWaveOut, maxWaveOut, averageMinOut and averageMaxOut end in an open bracket,
    // ready for the bounds around rangeWord and then closeBracket; the English texts of those four
    // end without one.
    static const SettingsDialogTexts ja{
        .sampleTimeRange = "ｻﾝﾌﾟﾘﾝｸﾞ時間が設定範囲を越えています。 (30 ≦ 設定値 ≦ 10000)",
        .averageCountRange = "取り込み平均回数が設定範囲を越えています。 (1 ≦ 設定値 ≦ 16)",
        .samplingFailed = "ｻﾝﾌﾟﾘﾝｸﾞ設定でｴﾗｰが発生しました。",
        .settingTitle = "設定入力",
        .minWaveOut = "波長表示の最短波長値が設定範囲外です。 (",
        .maxWaveOut = "波長表示の最長波長値が設定範囲外です。 (",
        .rangeWord = "<= 設定値 <=",
        .closeBracket = ")",
        .waveSpan = "波長表示の幅が範囲を越えています。 (20 ≦ 設定値 ≦ 401)",
        .pitch = "波長の目盛り間隔が設定範囲を越えています。 (5 ≦ 設定値 ≦ 1000)",
        .averageMinOut = "平均反射率の最短波長値が設定範囲外です。 (",
        .averageMaxOut = "平均反射率の最長波長値が設定範囲外です。 (",
        .averageSpan = "平均反射率の幅が範囲を越えています。 (1 ≦ 設定値 ≦ 401)",
        .textStep = "ﾃｷｽﾄ表示の表示ｽﾃｯﾌﾟが設定範囲を越えています。 (1 ≦ 設定値 ≦ 100)",
        .reflMax = "反射率の最大値の設定範囲を越えています。 (0.01 ≦ 設定値 ≦ 100)",
        .reflMin = "反射率の最小値の設定範囲を越えています。 (0 ≦ 設定値 ≦ 100)",
        .reflSpan = "反射率の最大値・最小値の差が小さすぎます。 (設定値 ≧ 0.01)",
        .interval = "反射率の目盛り間隔が設定範囲を越えています。 (最大目盛り本数 100)",
        .stockQuestion = "現在累積されている色度図データと表示条件が異なります。現累積データをクリアしますか？",
        .badDate = "測定日は 2024/03/07 14:05:09 の形式で入力するか、空欄にしてください。",
    };
    // The language alone selects the table; the wavelength model plays no part.
    return ed.japanese() ? ja : en;
}

} // namespace mira
