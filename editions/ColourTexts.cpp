#include "editions/ColourTexts.h"

namespace mira {

const ColourTexts& colourTexts(const Edition& ed) {
    static const ColourTexts en{
        "An error occurred while calculating chromaticity",
        "Data isn't seleted.",
        "Color difference measurement",
        "Standard",
        "Calculation data",
        "Color difference: deltaE",
        "Calculation",
        "Close",
    };
    static const ColourTexts ja{
        "色度座標計算でｴﾗｰが発生しました。",
        "データが指定されていません。",
        "色差測定",
        "基準",
        "計算ﾃﾞｰﾀ",
        "色差ΔE",
        "計算",
        "Close",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
