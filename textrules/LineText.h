#pragma once
// Every file of the program is read line by line, so a text that goes into
// one must not bring a line end of its own, nor another control character
// (U+0000..U+001F and U+007F). The tab is the exception: the files hold it
// as it is.
#include <string>
#include <string_view>

namespace mira {

constexpr bool IsControlCharacter(char32_t c) { return (c < 0x20 && c != U'\t') || c == 0x7F; }

constexpr bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }

// True when `utf8` holds a control character; every byte of one is ASCII, so
// the bytes of other characters never count.
inline bool HoldsControlCharacter(std::string_view utf8) {
    for (char c : utf8)
        if (IsControlCharacter(static_cast<unsigned char>(c))) return true;
    return false;
}

// `text` with each line end (CR LF, CR or LF) made one blank, so that it stays
// on its line.
std::string OneLine(std::string_view text);

} // namespace mira
