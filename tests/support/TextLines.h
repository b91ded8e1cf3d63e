#pragma once
// A text's lines, taken apart the two ways the tests need and put back
// together as the program writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textrules/TextReader.h"

namespace mira::test {

// The lines as the program's own reader takes them: a line ends with CR LF
// or a lone LF, and a final line end adds no empty line. For files the tests
// edit line by line and for texts whose line ends are not the point.
inline std::vector<std::string> LinesAsRead(const std::string& text) {
    std::vector<std::string> out;
    TextReader r(text);
    std::string l;
    while (r.readLine(l)) out.push_back(l);
    return out;
}

// The lines of a text the program writes, where every line must end with
// CR LF: a rest without its CR LF fails the test and is left out.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The lines each with its CR LF, as the program writes a file.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

} // namespace mira::test
