#include "editions/PrintTexts.h"

namespace mira {

const PrintTexts& printTexts(const Edition& ed) {
    static const PrintTexts en{
        "Print", "TITLE", "TITLE", "PERSON", "DATE", "Select print data", "Selected data", "All data",
        "Print select", "Graph", "Text", "Graph and text", "Text step", "1nm step", "10nm step", "Print", "Cancel",
        "Setting",
        "There are no valid data", "Printer error occurred. Check the printer", "Print",
        "No printer is installed. The printout was saved as a PDF file.",
        "TITLE", "PERSON", "Average reflectance", "Luminous reflectance", "Chroma", "Hue", "Film Thickness"};
    static const PrintTexts ja{
        "印刷", "ﾀｲﾄﾙ", "ﾀｲﾄﾙ", "測定者", "日付", "印刷データ選択", "選択データ", "全てのデータ",
        "印刷選択", "ｸﾞﾗﾌのみ印刷", "ﾃｷｽﾄのみ印刷", "ｸﾞﾗﾌ+ﾃｷｽﾄ", "印刷ﾃｷｽﾄｽﾃｯﾌﾟ", "1nmｽﾃｯﾌﾟ", "10nmｽﾃｯﾌﾟ", "Print",
        "Cancel", "設定",
        "印刷ﾃﾞｰﾀがありません。", "プリントエラーです。プリンタの設定、状態を確認してください。", "印刷",
        "プリンタがありません。印刷内容をPDFファイルに保存しました。",
        "ﾀｲﾄﾙ", "測定者", "平均反射率", "視感反射率", "クロマ", "色相角", "膜厚"};
    return ed.japanese() ? ja : en;
}

const PrintPageTexts& printPageTexts(const Edition& ed) {
    static const PrintPageTexts en{"Title", "Person", "Date", "Reflectance", "Chromaticity", "Index", "Light",
                                   "FOV:2", "FOV:10", {"SRC:A", "SRC:B", "SRC:C", "SRC:D65"}};
    static const PrintPageTexts ja{"ﾀｲﾄﾙ", "測定者", "日付", "反射率", "色度図", "屈折率", "光量",
                                   "視野:2", "視野:10", {"光源:A", "光源:B", "光源:C", "光源:D65"}};
    return ed.japanese() ? ja : en;
}

} // namespace mira
