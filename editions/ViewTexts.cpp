/*
 * Gives the edition's plot captions: both tables are static and built once; japanese() picks the
 * Japanese set, and every other edition gets the English one.
 */
#include "editions/ViewTexts.h"

namespace mira {

const ViewTexts& viewTexts(const Edition& ed) {
    static const ViewTexts en{
        .wavelength = "Wavelength",
        .reflectance = "Reflectance",
        .index = "Index",
        .light = "Light",
        .chromaticity = "Chromaticity",
    };
    static const ViewTexts ja{
        .wavelength = "波長",
        .reflectance = "反射率",
        .index = "屈折率",
        .light = "光量",
        .chromaticity = "色度図",
    };
    return ed.japanese() ? ja : en;
}

} // namespace mira
