#include "editions/ViewTexts.h"

namespace mira {

const ViewTexts& viewTexts(const Edition& ed) {
    static const ViewTexts en{"Wavelength", "Reflectance", "Index", "Light", "Chromaticity"};
    static const ViewTexts ja{"波長", "反射率", "屈折率", "光量", "色度図"};
    return ed.japanese() ? ja : en;
}

} // namespace mira
