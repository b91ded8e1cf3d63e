#pragma once
#include <string>
#include <vector>

#include "editions/Edition.h"

namespace mira {

// A control or menu item and its English and Japanese text.
struct NamedText {
    const char* name;
    const char* en;
    const char* ja;
};

// Menu bar in order: top-level menus are followed by their items; "-" texts are separators.
struct MenuEntry {
    const char* name;
    const char* en;
    const char* ja;
    bool topLevel;
};

const std::vector<MenuEntry>& mainMenuEntries();
// A menu item's caption in the edition's language without its access key
// ("Printer setup(&U)" -> "Printer setup"), as the title of the window it opens.
std::string menuCaption(const Edition& ed, const char* name);
const std::vector<NamedText>& mainLabelTexts();

} // namespace mira
