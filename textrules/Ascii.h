#pragma once
// The ASCII rules of the program's text: the letter case of the words the
// files and their dates are made of ("#TRUE#", "Ver", "PM"), and the blanks
// around items and numbers. ASCII only, whatever the locale, so that a byte
// of another character is never changed or taken for a blank.
#include <string>
#include <string_view>

namespace mira {

inline std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A blank between the items of a line, around an item or a number, or
// between the parts of a date: a space or a tab.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks (IsBlank) at its start and end.
constexpr std::string_view TrimBlanks(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && IsBlank(text[a])) ++a;
    while (b > a && IsBlank(text[b - 1])) --b;
    return text.substr(a, b - a);
}

} // namespace mira
