#pragma once
// Paths the configuration cannot record: it holds every path in its
// edition's code page, so a file chosen under a name that code page lacks is
// refused before any file is touched. The cases and the refusal's box, shared
// by every command that takes a chosen path.
#include <gtest/gtest.h>

#include <string>

#include "editions/CommonTexts.h"
#include "editions/Edition.h"
#include "support/ScriptedMsgBox.h"
#include "support/Visible.h"

namespace mira::test {

struct CodePagePathCase {
    const Edition* ed;
    const char* stem; // the file name; each command adds its extension
    bool refused;
    // Why, when refused.
    const char* CommonTexts::*reason = &CommonTexts::pathOutsideCodePage;
};

// Kanji only the Japanese code page holds, accented letters only the English
// one does, and a plain name in both wavelength models. A line end fits every
// code page, but would split the line that records the path; a tab does not.
inline const CodePagePathCase kCodePagePathCases[] = {
    {&editionFor(Language::English, 380), "規格A", true},
    {&editionFor(Language::Japanese, 380), "Données", true},
    {&editionFor(Language::English, 380), "Données", false},
    {&editionFor(Language::Japanese, 380), "規格A", false},
    {&editionFor(Language::English, 380), "film-1", false},
    {&editionFor(Language::English, 440), "film-1", false},
    {&editionFor(Language::English, 380), "a\nb", true, &CommonTexts::pathControlCharacter},
    {&editionFor(Language::Japanese, 440), "規格\r\nB", true, &CommonTexts::pathControlCharacter},
    {&editionFor(Language::English, 380), "film\x7f", true, &CommonTexts::pathControlCharacter},
    {&editionFor(Language::English, 380), "film\t1", false},
};

inline std::string CaseName(const CodePagePathCase& c) {
    return Visible(c.stem) + (c.ed->japanese() ? " in Japanese " : " in English ") + std::to_string(c.ed->startWave);
}

// The refusal: what failed, error 52, the file's label and the path, and why.
inline void ExpectPathRefused(const ShownBox& box, const Edition& ed, const std::string& failed,
                              const std::string& fileLabel, const std::string& path,
                              const char* CommonTexts::*reason = &CommonTexts::pathOutsideCodePage) {
    EXPECT_EQ(box.text, failed + "( 52)\r\r" + fileLabel + ":" + path + "\r\r" + commonTexts(ed).*reason);
    EXPECT_EQ(box.dlgtype, 16);
    EXPECT_EQ(box.title, commonTexts(ed).errorTitle);
}

} // namespace mira::test
