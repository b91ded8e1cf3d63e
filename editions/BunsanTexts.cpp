#include "editions/BunsanTexts.h"

namespace mira {

const BunsanTexts& bunsanTexts(const Edition& ed) {
    static const BunsanTexts en{
        "An error occurred. The changes don't apply",
        "The Refractive index file did not load",
        "The board refraction index data did not load",
        "An error occurred while loading the data file",
        "Erroro GetBunsanArray(Bunsan)",
        "MIRA-LX",
    };
    static const BunsanTexts ja{
        "分散計算が発生しました。設定は無効となります。",
        "分散データが読み込まれていません。",
        "基板屈折率データが読み込まれていません。",
        "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。",
        "Erroro GetBunsanArray(Bunsan)",
        "MIRA-LX",
    };
    return ed.japanese() ? ja : en;
}

const char* dispersionStatusText(const Edition& ed, int status) {
    const BunsanTexts& t = bunsanTexts(ed);
    switch (status) {
    case 1: return t.formulaFailed;
    case 2: return t.fileNotLoaded;
    case 3: return t.boardNotLoaded;
    default: return "";
    }
}

} // namespace mira
