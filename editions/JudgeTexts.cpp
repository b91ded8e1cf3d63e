#include "editions/JudgeTexts.h"

namespace mira {

const JudgeTexts& judgeTexts(const Edition& ed) {
    static const JudgeTexts en{
        "Judgement",
        "Reflectance",
        "Average",
        "Luminous",
        "Wavelength",
        "Chroma",
        "Hue",
        "System has reached data limit of 100",
        "System has reached data limit of 100. Please clear data.",
    };
    static const JudgeTexts ja{
        "合否判定",
        "反射率",
        "平均反射率",
        "視感反射率",
        "波長",
        "クロマ",
        "色相角",
        "累積データ数が100になりました",
        "累積データ数が100を越えました。データをクリアしてください。",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
