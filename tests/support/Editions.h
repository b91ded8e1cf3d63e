#pragma once
// The four editions the program is built as, for tests that run in each.
#include <string>

#include "editions/Edition.h"

namespace mira::test {

inline const Edition* const kEditions[] = {&editionFor(Language::English, 380), &editionFor(Language::Japanese, 380),
                                           &editionFor(Language::English, 440), &editionFor(Language::Japanese, 440)};

// The edition's program name: mira-en, mira-ja, mira440-en, mira440-ja.
inline std::string EditionName(const Edition& ed) {
    return std::string(ed.model440() ? "mira440" : "mira") + (ed.japanese() ? "-ja" : "-en");
}

} // namespace mira::test
