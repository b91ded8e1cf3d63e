// The lists of texts inside the edition text tables. A field left out of a
// table draws a compiler warning, but a list written one text short does not:
// its last places stay null and the control shows no caption.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editions/InfoWindowTexts.h"
#include "editions/PrintTexts.h"
#include "editions/RefSetDlgTexts.h"
#include "editions/StandardFrmTexts.h"
#include "support/Editions.h"

using namespace mira;

namespace {

struct TextList {
    const char* name;
    const char* const* first;
    size_t count;
};

template <size_t N> TextList list(const char* name, const char* const (&texts)[N]) { return {name, texts, N}; }

TEST(EditionTexts, EveryPlaceOfEveryListHasItsText) {
    for (const Edition* ed : test::kEditions) {
        const std::vector<TextList> lists = {
            list("RefSetDlg kinds", refSetDlgTexts(*ed).kinds),
            list("RefSetDlg tabsFilm", refSetDlgTexts(*ed).tabsFilm),
            list("RefSetDlg tabsRef", refSetDlgTexts(*ed).tabsRef),
            list("StandardFrm conditions", standardFrmTexts(*ed).conditions),
            list("PrintPage source", printPageTexts(*ed).source),
            list("SettingsOverview kinds", settingsOverviewTexts(*ed).kinds),
        };
        for (const TextList& l : lists) {
            for (size_t i = 0; i < l.count; ++i) {
                const char* text = l.first[i];
                EXPECT_TRUE(text && std::strlen(text) > 0)
                    << l.name << "[" << i << "], " << (ed->japanese() ? "ja" : "en") << " " << ed->startWave;
            }
        }
    }
}

} // namespace
