#include "settings/DialogNumbers.h"

#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

bool BoxNumber(const std::string& text, double& v) {
    // A box of blanks alone is empty: StrictDouble takes no number from it.
    double r = 0;
    if (StrictDouble(text, r) != FileOk) return false;
    v = r;
    return true;
}

std::string BoxText(double v) {
    std::string s = GeneralForm(v);
    if (s[0] == '.') return "0" + s;
    if (s[0] == '-' && s.size() > 1 && s[1] == '.') return "-0" + s.substr(1);
    return s;
}

} // namespace mira
