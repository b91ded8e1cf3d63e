/*
 * Picks the dispersion-curve messages for an edition's language and maps a DispersionStatus number
 * to its text.
 */
#include "editions/BunsanTexts.h"

namespace mira {

const BunsanTexts& bunsanTexts(const Edition& ed) {
    // Function-local statics are built once, on the first call, and live for the whole program, so
    // the returned reference and its pointers stay valid.
    static const BunsanTexts en{
        .formulaFailed = "An error occurred. The changes don't apply",
        .fileNotLoaded = "The Refractive index file did not load",
        .boardNotLoaded = "The board refraction index data did not load",
        .boardFileHeader = "An error occurred while loading the data file",
        .badKind = "Erroro GetBunsanArray(Bunsan)",
        .title = "MIRA-LX",
    };
    // badKind and title read the same as in the English table.
    static const BunsanTexts ja{
        .formulaFailed = "分散計算が発生しました。設定は無効となります。",
        .fileNotLoaded = "分散データが読み込まれていません。",
        .boardNotLoaded = "基板屈折率データが読み込まれていません。",
        .boardFileHeader = "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        .badKind = "Erroro GetBunsanArray(Bunsan)",
        .title = "MIRA-LX",
    };
    return ed.japanese() ? ja : en;
}

const char* dispersionStatusText(const Edition& ed, int status) {
    const BunsanTexts& t = bunsanTexts(ed);
    // Only statuses 1 to 3 have texts; 0, negatives and any other value give "".
    switch (status) {
    case 1: return t.formulaFailed;
    case 2: return t.fileNotLoaded;
    case 3: return t.boardNotLoaded;
    default: return "";
    }
}

} // namespace mira
