/*
 * Returns the chromaticity stock's texts for an edition as a reference to one of two
 * function-local static tables, which live for the whole run, so callers may keep the pointers.
 */
#include "editions/StockTexts.h"

namespace mira {

const StockTexts& stockTexts(const Edition& ed) {
    static const StockTexts en{
        .formatQuestion = "The format is different form current display data. Do you clear current data?",
        .windowTitle = "History of chromaticity diagram",
        .loadError = "An error occurred while loading the data file",
        .notTheFile = " is not the file",
        .checkFile = "Please check the file",
        .filter = "Stock file(*.stc)|*.stc|",
        .fileExists = "The file already exists. Do you replace it?",
        .clear = "Clear",
        .allClear = "All Clear",
        .load = "Load",
        .save = "Save",
        .close = "Close",
    };
    // The button captions repeat the English ones, and the filter keeps the same pattern with a
    // trailing bar as the English filter.
    static const StockTexts ja{
        .formatQuestion = "現在累積されている色度図データと表示条件が異なります。現累積データをクリアしますか？",
        .windowTitle = "累積色度図表示",
        .loadError = "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .notTheFile = "ﾌｧｲﾙではありません",
        .checkFile = "ﾌｧｲﾙを確認してください。",
        .filter = "累積ﾃﾞｰﾀ･ﾌｧｲﾙ(*.stc)|*.stc|",
        .fileExists = "同ﾌｧｲﾙ名が存在します。上書き保存しますか？",
        .clear = "Clear",
        .allClear = "All Clear",
        .load = "Load",
        .save = "Save",
        .close = "Close",
    };
    // Any edition that is not Japanese gets English.
    return ed.japanese() ? ja : en;
}

} // namespace mira
