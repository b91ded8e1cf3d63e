/*
 * Chooses the film-thickness error messages for an edition from two static tables, English or
 * Japanese, built on the first call.
 */
#include "editions/ThicknessTexts.h"

namespace mira {

const ThicknessTexts& thicknessTexts(const Edition& ed) {
    static const ThicknessTexts en{
        .disabled = "The film thickness setting is invalid",
        .tooFew = "An error occurred in the film thickness calculation becuase less than two points exist",
        .tooMany = "Number of peaks detected exceeds the maximum number or detections allowed (The maximum number of peaks:50)",
        .calcError = "An error occurred while calculating the film thickness",
    };
    static const ThicknessTexts ja{
        .disabled = "膜厚測定設定が有効ではありません。",
        .tooFew = "検出ピーク数が２個以下で膜厚計算にｴﾗｰが発生しました。",
        .tooMany = "検出ピーク個数が最大検出数を越えて膜厚計算にｴﾗｰが発生しました。(最大ﾋﾟｰｸ数50)",
        .calcError = "膜厚計算でｴﾗｰが発生しました。",
    };
    // The reference points into a static object, so it stays valid after the call; a non-Japanese
    // edition always gets English.
    return ed.japanese() ? ja : en;
}

} // namespace mira
