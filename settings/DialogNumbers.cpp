#include "settings/DialogNumbers.h"

#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

bool BoxNumber(const std::string& text, double& v) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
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
