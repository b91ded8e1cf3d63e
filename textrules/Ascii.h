#pragma once
// Letter case of the words the files and their dates are made of
// ("#TRUE#", "Ver", "PM"): ASCII only, whatever the locale, so that a byte of
// another character is never changed.
#include <string>

namespace mira {

inline std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace mira
