// The saves whose open dialogs list their files by extension: a name typed
// without one gets it, as the data file's Save as adds its own, and the
// replace question asks about the file of that name.
#include <gtest/gtest.h>

#include <string>

#include "files/StockFile.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "settings/StandardSetting.h"
#include "textrules/CodePage.h"
#include "support/RecordingView.h"
#include "support/ReplaceQuestion.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

struct Fixture : TempSession {
    RecordingView view{p};
    std::string typed; // what the save dialog answers
    Fixture() : TempSession(editionFor(Language::English, 380)) {
        p.seams.fileDialog = [this](const FileDialogRequest&) { return FileDialogResult{false, typed, 1}; };
        // What the files hold is not the defaults.
        p.m.Config.SampleTime = 1234;
        p.m.StockCount = 1;
        p.m.StockPoints[1] = {0, 0.3125, 0.3291, 12.5};
    }
};

std::string configText(const Fixture& f) {
    return FromUtf8(ConfigFileText(f.p.ed, CurrentConfig(f.p.m)), f.p.ed.codePage);
}
std::string standardText(const Fixture& f) {
    return FromUtf8(StandardFileText(f.p.ed, {f.p.m.Standard, f.p.m.ChromaStandard, f.p.m.HueStandard}),
                    f.p.ed.codePage);
}

const struct {
    const char* name;
    const char* extension;
    // Saves, the save dialog answering `typed` where the command has one.
    void (*save)(Fixture&);
    // What the file holds after the save: the writer's text of what the
    // program holds then.
    std::string (*text)(const Fixture&);
} kSaves[] = {
    {"configuration save as", ".env", [](Fixture& f) { ENVIRON_NAME_Click(f.p); }, configText},
    {"configuration save as at shut-down", ".env", [](Fixture& f) { SaveConfigAsBeforeClosing(f.p); }, configText},
    {"standard dialog's save", ".std",
     [](Fixture& f) { SaveStandardAs(f.p, StandardFiles(), StandardFormFromRecords(f.p.ed, {}, {}, {}), f.typed); },
     standardText},
    {"standard at shut-down", ".std", [](Fixture& f) { AskSaveStandard(f.p); }, standardText},
    {"stock window's save", ".stc", [](Fixture& f) { StockSaveCommand(f.p); },
     [](const Fixture& f) { return FromUtf8(StockFileText(f.p.ed, StockOf(f.p.m)), f.p.ed.codePage); }},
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
            EXPECT_EQ(ReplaceQuestions(f.box.shown), c.asks ? 1u : 0u);
            ASSERT_TRUE(fs::exists(saved));
            EXPECT_EQ(slurp(saved), s.text(f));
            EXPECT_FALSE(fs::exists(f.dir / "lab"));
            EXPECT_FALSE(fs::exists(f.dir / "kept"));
        }
    }
}

// A save asks before it replaces anything at the chosen name, also a file
// the user cannot read: the user's own write-only file, or another user's
// file an access list lets the user write but not read.
TEST(SaveNames, TheReplaceQuestionSeesFilesTheUserCannotRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file takes root";
    constexpr uid_t kA = 65534, kB = 65533;
    const struct {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool accessList;
    } cases[] = {
        {"the user's own write-only file", kA, 0200, false},
        {"another user's file the access list lets the user write only", kB, 0640, true},
    };
    for (const auto& c : cases) {
        for (const auto& s : kSaves) {
            SCOPED_TRACE(std::string(c.what) + ", " + s.name);
            TempDir dir;
            ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);
            const fs::path kept = dir.path / (std::string("kept") + s.extension);
            spit(kept, "keep me\r\n");
            ASSERT_EQ(::chown(kept.c_str(), c.owner, c.owner), 0);
            ASSERT_EQ(::chmod(kept.c_str(), c.mode), 0);
            if (c.accessList &&
                !SetAccessList(kept, {{kAclUserObj, 6}, {kAclUser, 2, kA}, {kAclGroupObj, 4}, {kAclMask, 6},
                                      {kAclOther, 0}}))
                GTEST_SKIP() << "the file system keeps no access lists";
            int asked = -1;
            ASSERT_TRUE(RunAs(kA, kA, {}, [&] {
                ::alarm(20); // a save dialog that kept coming back ends the child
                Fixture f;
                // The standard at shut-down first asks whether to save it at all.
                if (std::string(s.name) == "standard at shut-down") f.box.answer(AnswerOk);
                f.box.answer(AnswerCancel);
                // The name once; a dialog that comes back after Cancel is cancelled.
                int dialogs = 0;
                f.p.seams.fileDialog = [&](const FileDialogRequest&) {
                    return ++dialogs == 1 ? FileDialogResult{false, (dir.path / "kept").string(), 1} : FileDialogResult{};
                };
                f.typed = (dir.path / "kept").string();
                s.save(f);
                return int(ReplaceQuestions(f.box.shown));
            }, asked));
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(slurp(kept), "keep me\r\n");
        }
    }
}
