/*
 * Supplies the data-file commands' messages, dialog filters and additional-data labels by the
 * edition's language. Both tables are function-local statics, built on the first call and kept for
 * the program's life. Some messages are pieces: notTheFile follows the data-file header, and
 * replaceBefore and replaceAfter go on either side of a count.
 */
#include "editions/DataFileTexts.h"

namespace mira {

const DataFileTexts& dataFileTexts(const Edition& ed) {
    // The save filter offers three choices, two of them with the same *.dat pattern; the open
    // filter takes both extensions in one entry, separated by ";".
    static const DataFileTexts en{
        .loadError = "An error occurred while loading the data file",
        .notTheFile = " is not the file",
        .notOldData = "This is not MIRA-LX data file",
        .checkFile = "Please check the file",
        .replaceBefore = " datas are opened. The data1-data",
        .replaceAfter = " are going to be replaced.",
        .replaceTitle = "MIRA-LX",
        .writeError = "An error occurred while writeing the data file",
        .fileKind = "Data filename",
        .noValidData = "There are no valid data",
        .fileExists = "The file already exists. Do you replace it?",
        .openFilter = "Data file(*.csv,*.dat)|*.csv;*.dat|",
        .saveFilter = "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat",
        .source = "Source",
        .sourceNote = "(1:A,2:B,3:C,4:D65\xEF\xBC\x89",  // the closing bracket is the full-width U+FF09
        .fov = "FOV",
        .fovNote = "(True:2degFOV,False:10degFOV)",
        .hue = "Hue",
        .chroma = "Chroma",
        .averageRefl = "Average reflectance",
        .luminousRefl = "Luminous reflectance",
        .testNo = "TestNo",
        .notes1 = "Notes1",
        .notes2 = "Notes2",
        .date = "Date",
    };
    // sourceNote and saveFilter hold the same bytes as in English, so the full-width closing
    // bracket appears in both languages.
    static const DataFileTexts ja{
        .loadError = "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .notTheFile = "ﾌｧｲﾙではありません。",
        .notOldData = "MIRA-LX 旧Verのデータﾌｧｲﾙではありません。",
        .checkFile = "ﾌｧｲﾙを確認してください。",
        .replaceBefore = "ﾃﾞｰﾀをひらくためﾃﾞｰﾀ１～ﾃﾞｰﾀ",
        .replaceAfter = "までのﾃﾞｰﾀが消去されます。",
        .replaceTitle = "MIRA-LX",
        .writeError = "ﾃﾞｰﾀ･ﾌｧｲﾙの書き込みにエラーが発生しました。",
        .fileKind = "ﾃﾞｰﾀ･ﾌｧｲﾙ名",
        .noValidData = "有効ﾃﾞｰﾀがありません。",
        .fileExists = "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        .openFilter = "ﾃﾞｰﾀ･ﾌｧｲﾙ(*.csv,*.dat)|*.csv;*.dat|",
        .saveFilter = "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat",
        .source = "光源",
        .sourceNote = "(1:A,2:B,3:C,4:D65\xEF\xBC\x89",
        .fov = "視野",
        .fovNote = "(True:2度視野,False:10度視野)",
        .hue = "色相角",
        .chroma = "クロマ",
        .averageRefl = "平均反射率",
        .luminousRefl = "視感反射率",
        .testNo = "試料No",
        .notes1 = "備考1",
        .notes2 = "備考2",
        .date = "測定日",
    };
    // Any edition that is not Japanese gets the English table.
    return ed.japanese() ? ja : en;
}

} // namespace mira
