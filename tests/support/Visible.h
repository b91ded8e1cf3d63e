#pragma once
// A text with its control characters spelled out, for a test's trace: a line
// end or a tab would otherwise break or hide in the test's output.
#include <cstdio>
#include <string>
#include <string_view>

namespace mira::test {

inline std::string Visible(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace mira::test
