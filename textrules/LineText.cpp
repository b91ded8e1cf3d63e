/*
 * Replaces each line end with one blank, taking CR LF as a single end.
 */
#include "textrules/LineText.h"

namespace mira {

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(static_cast<unsigned char>(text[i]))) {
            out += text[i];
            continue;
        }
        // "a\r\nb" gives "a b", but "a\n\rb" gives two blanks.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += ' ';
    }
    return out;
}

} // namespace mira
