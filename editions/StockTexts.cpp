#include "editions/StockTexts.h"

namespace mira {

const StockTexts& stockTexts(const Edition& ed) {
    static const StockTexts en{
        "The format is different form current display data. Do you clear current data?",
        "History of chromaticity diagram",
        "An error occurred while loading the data file",
        " is not the file",
        "Please check the file",
        "Stock file(*.stc)|*.stc|",
        "Clear", "All Clear", "Load", "Save", "Close",
    };
    static const StockTexts ja{
        "現在累積されている色度図データと表示条件が異なります。現累積データをクリアしますか？",
        "累積色度図表示",
        "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "ﾌｧｲﾙではありません",
        "ﾌｧｲﾙを確認してください。",
        "累積ﾃﾞｰﾀ･ﾌｧｲﾙ(*.stc)|*.stc|",
        "Clear", "All Clear", "Load", "Save", "Close",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
