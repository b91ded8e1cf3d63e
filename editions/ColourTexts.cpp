/*
 * Selects the colour-difference window's texts by the edition's language; both tables are statics
 * built on the first call.
 */
#include "editions/ColourTexts.h"

namespace mira {

const ColourTexts& colourTexts(const Edition& ed) {
    static const ColourTexts en{
        .calcError = "An error occurred while calculating chromaticity",
        .notSelected = "Data isn't seleted.",
        .windowTitle = "Color difference measurement",
        .standard = "Standard",
        .calcData = "Calculation data",
        .deltaE = "Color difference: deltaE",
        .calculation = "Calculation",
        .close = "Close",
    };
    static const ColourTexts ja{
        .calcError = "色度座標計算でｴﾗｰが発生しました。",
        .notSelected = "データが指定されていません。",
        .windowTitle = "色差測定",
        .standard = "基準",
        .calcData = "計算ﾃﾞｰﾀ",
        .deltaE = "色差ΔE",
        .calculation = "計算",
        .close = "Close",
    };
    // Only japanese() decides; the wavelength model does not change these texts.
    return ed.japanese() ? ja : en;
}

} // namespace mira
