/*
 * Supplies the judgement bar and stock texts per language: two static structs built once, with
 * judgeTexts returning the one that matches the edition's language. The OK/NG suffixes are shared
 * constants declared beside the struct.
 */
#include "editions/JudgeTexts.h"

namespace mira {

const JudgeTexts& judgeTexts(const Edition& ed) {
    static const JudgeTexts en{
        .judgement = "Judgement",
        .reflectance = "Reflectance",
        .average = "Average",
        .luminous = "Luminous",
        .wavelength = "Wavelength",
        .chroma = "Chroma",
        .hue = "Hue",
        .stockReached = "System has reached data limit of 100",
        .stockFull = "System has reached data limit of 100. Please clear data.",
    };
    // Both stock messages state the limit of 100 inside their text.
    static const JudgeTexts ja{
        .judgement = "合否判定",
        .reflectance = "反射率",
        .average = "平均反射率",
        .luminous = "視感反射率",
        .wavelength = "波長",
        .chroma = "クロマ",
        .hue = "色相角",
        .stockReached = "累積データ数が100になりました",
        .stockFull = "累積データ数が100を越えました。データをクリアしてください。",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
