#pragma once
// The one place where the four editions differ: language and wavelength model.
#include <array>
#include <string>

// The editions and the text structs of this folder are filled with designated
// initialisers (.field = value, in the order the struct declares them), so a
// text can only land in the field it names: the compiler rejects fields out
// of order and, with -Wextra, warns about one left out. The caption lists are
// {name, en, ja} rows, each naming its control.

namespace mira {

enum class Language { English, Japanese };

struct Edition {
    Language lang;
    int startWave;            // 380 or 440: first wavelength of every reflectance curve
    int calibLineCount;       // calibration-lamp pixel positions kept: 6 or 5
    bool hasColour;           // chromaticity, XYZ, L*a*b*, colour difference, stock, additional data
    std::string rangeText;    // "380-780" / "440-840", written in file headers
    std::string modelWord;    // "380" / "440", looked for in file headers
    std::string startupTitle; // window title set first at start-up
    std::string modelName;    // "MIRA-LX" / "MIRA-LX-440" on printed pages
    std::string versionText;  // the version window's text
    std::array<int, 6> defaultLineCalibration;
    std::string codePage;     // iconv name of the files' character set

    int endWave() const { return startWave + 400; }
    // The 440-840 nm model: its detector scale runs through other lamp lines
    // and its L*a*b* values take one rule over all three ratios.
    bool model440() const { return startWave == 440; }
    bool japanese() const { return lang == Language::Japanese; }
    // Picks the English or Japanese text of a pair.
    const char* pick(const char* en, const char* ja) const { return japanese() ? ja : en; }
};

const Edition& editionFor(Language lang, int startWave);

} // namespace mira
