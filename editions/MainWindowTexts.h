#pragma once
#include <vector>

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
const std::vector<NamedText>& mainLabelTexts();

} // namespace mira
