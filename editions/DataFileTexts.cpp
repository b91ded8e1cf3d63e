#include "editions/DataFileTexts.h"

namespace mira {

const DataFileTexts& dataFileTexts(const Edition& ed) {
    static const DataFileTexts en{
        "An error occurred while loading the data file",
        " is not the file",
        "This is not MIRA-LX data file",
        "Please check the file",
        " datas are opened. The data1-data",
        " are going to be replaced.",
        "MIRA-LX",
        "An error occurred while writeing the data file",
        "Data filename",
        "There are no valid data",
        "The file already exists. Do you replace it?",
        "Data file(*.csv,*.dat)|*.csv;*.dat|",
        "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat",
        "Source",
        "(1:A,2:B,3:C,4:D65\xEF\xBC\x89",  // the closing bracket is the full-width U+FF09
        "FOV",
        "(True:2degFOV,False:10degFOV)",
        "Hue",
        "Chroma",
        "Average reflectance",
        "Luminous reflectance",
        "TestNo",
        "Notes1",
        "Notes2",
        "Date",
    };
    static const DataFileTexts ja{
        "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "ﾌｧｲﾙではありません。",
        "MIRA-LX 旧Verのデータﾌｧｲﾙではありません。",
        "ﾌｧｲﾙを確認してください。",
        "ﾃﾞｰﾀをひらくためﾃﾞｰﾀ１～ﾃﾞｰﾀ",
        "までのﾃﾞｰﾀが消去されます。",
        "MIRA-LX",
        "ﾃﾞｰﾀ･ﾌｧｲﾙの書き込みにエラーが発生しました。",
        "ﾃﾞｰﾀ･ﾌｧｲﾙ名",
        "有効ﾃﾞｰﾀがありません。",
        "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        "ﾃﾞｰﾀ･ﾌｧｲﾙ(*.csv,*.dat)|*.csv;*.dat|",
        "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat",
        "光源",
        "(1:A,2:B,3:C,4:D65\xEF\xBC\x89",
        "視野",
        "(True:2度視野,False:10度視野)",
        "色相角",
        "クロマ",
        "平均反射率",
        "視感反射率",
        "試料No",
        "備考1",
        "備考2",
        "測定日",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
