/*
 * Builds this program's file header, recognises it in a first line under either wavelength model,
 * and checks that only blank lines follow a file's items.
 */
#include "textrules/FileLayout.h"

#include <vector>

#include "editions/Edition.h"
#include "textrules/Ascii.h"
#include "textrules/TextReader.h"

namespace mira {

std::string OwnHeader(const Edition& ed, const std::string& rest) { return "MIRA-LX " + ed.rangeText + rest; }

bool IsOwnHeader(const std::string& line, const std::string& rest) {
    const std::vector<std::string> items = SplitRow(line);
    if (!OnlyPaddingFrom(items, 1)) return false;
    // Both models are tried whatever the edition, using the English editions' range texts.
    for (int start : {380, 440})
        if (items[0] == OwnHeader(editionFor(Language::English, start), rest)) return true;
    return false;
}

bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (!IsBlank(c) && c != ',') return false;
    return true;
}

bool OnlyBlankLinesLeft(TextReader& r) {
    std::string line;
    while (!r.atEnd()) {
        // A line that fails to read counts as not blank.
        if (!r.readLine(line) || !IsBlankLine(line)) return false;
    }
    return true;
}

} // namespace mira
