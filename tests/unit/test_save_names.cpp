// The saves whose open dialogs list their files by extension: a name typed
// without one gets it, as the data file's Save as adds its own, and the
// replace question asks about the file of that name.
#include <gtest/gtest.h>

#include <string>

#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "settings/StandardSetting.h"
#include "settings/StockFile.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

struct Fixture {
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    TempDir dir;
    RecordingView view{p};
    std::string typed; // what the save dialog answers
    Fixture() {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path.string();
        p.seams.fileDialog = [this](const FileDialogRequest&) { return FileDialogResult{false, typed, 1}; };
    }
};

const struct {
    const char* name;
    const char* extension;
    // Saves, the save dialog answering `typed` where the command has one.
    void (*save)(Fixture&);
} kSaves[] = {
    {"configuration save as", ".env", [](Fixture& f) { ENVIRON_NAME_Click(f.p); }},
    {"configuration save as at shut-down", ".env", [](Fixture& f) { SaveConfigAsBeforeClosing(f.p); }},
    {"standard dialog's save", ".std",
     [](Fixture& f) { SaveStandardAs(f.p, StandardFiles(), StandardFormFromRecords(f.p.ed, {}, {}, {}), f.typed); }},
    {"standard at shut-down", ".std", [](Fixture& f) { AskSaveStandard(f.p); }},
    {"stock window's save", ".stc", [](Fixture& f) { StockSaveCommand(f.p); }},
};

} // namespace

TEST(SaveNames, ANameWithoutAnExtensionGetsTheOneItsOpenDialogLists) {
    const struct {
        const char* typed;
        const char* extension; // added to `typed`
        bool asks;
    } cases[] = {
        {"lab", "*", false},
        {"lab.v2", "", false},
        {"kept", "*", true}, // a file of that name with the extension is there
    };
    for (const auto& s : kSaves) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ", " + c.typed);
            Fixture f;
            const std::string saved = f.dir / (std::string(c.typed) + (*c.extension ? s.extension : ""));
            spit(f.dir / (std::string("kept") + s.extension), "keep me\r\n");
            f.typed = f.dir / c.typed;
            s.save(f); // every box answered with its first button: OK
            size_t asked = 0;
            for (const ShownBox& b : f.box.shown) asked += b.text == "The file already exists. Do you replace it?";
            EXPECT_EQ(asked, c.asks ? 1u : 0u);
            ASSERT_TRUE(fs::exists(saved));
            EXPECT_NE(slurp(saved), "keep me\r\n");
            EXPECT_FALSE(fs::exists(f.dir / "lab"));
            EXPECT_FALSE(fs::exists(f.dir / "kept"));
        }
    }
}
