/*
 * Builds the four editions, two languages times two wavelength models, each once, and hands out a
 * reference to the one a language and start wavelength pick.
 */
#include "editions/Edition.h"

namespace mira {

namespace {
// Any start other than 440 builds the 380 model; the 440 model has five calibration lines, its
// table padded with 0 to six entries, and no colour functions.
Edition make(Language lang, int start) {
    const bool m440 = start == 440;
    return Edition{
        .lang = lang,
        .startWave = m440 ? 440 : 380,
        .calibLineCount = m440 ? 5 : 6,
        .hasColour = !m440,
        .rangeText = m440 ? "440-840" : "380-780",
        .modelWord = m440 ? "440" : "380",
        .startupTitle = m440 ? "KESTREL MIRA-LX-440 Ver3.21" : "KESTREL MIRA-LX Ver3.21",
        .modelName = m440 ? "MIRA-LX-440" : "MIRA-LX",
        .versionText = m440 ? "MIRA-LX 440-840 Ver 3.21.004" : "MIRA-LX 380-780 Ver 3.21.005",
        .defaultLineCalibration = m440 ? std::array<int, 6>{138, 325, 378, 409, 469, 0}
                                       : std::array<int, 6>{38, 77, 214, 401, 454, 485},
        .codePage = lang == Language::Japanese ? "CP932" : "CP1252",
    };
}
} // namespace

// The editions are statics, so a returned reference stays valid; any startWave other than 440,
// invalid values included, gives a 380 edition.
const Edition& editionFor(Language lang, int startWave) {
    static const Edition en380 = make(Language::English, 380);
    static const Edition ja380 = make(Language::Japanese, 380);
    static const Edition en440 = make(Language::English, 440);
    static const Edition ja440 = make(Language::Japanese, 440);
    const bool ja = lang == Language::Japanese;
    if (startWave == 440) return ja ? ja440 : en440;
    return ja ? ja380 : en380;
}

} // namespace mira
