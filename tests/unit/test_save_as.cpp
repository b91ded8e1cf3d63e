// The one step every save takes with a chosen name: the default extension
// of its save dialog, the check of a name a file records, what is to be
// saved, the replace question, the save and the name taken, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/SaveAs.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

constexpr const char* kQuestion = "The file already exists. Do you replace it?";

struct Fixture {
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    TempDir dir;
    std::vector<std::string> steps; // what the save did, in order
    bool ready = true;
    bool saves = true;
    Fixture() { p.msg.setBackend(&box); }

    SaveSteps saveSteps(bool recorded) {
        SaveSteps s;
        if (recorded) {
            s.recordAction = "Failed to save the file";
            s.recordKind = "File";
        }
        s.ready = [this] {
            steps.push_back("ready");
            return ready;
        };
        s.question = kQuestion;
        s.save = [this](const std::string& path) {
            steps.push_back("save " + fs::path(path).filename().string());
            return saves;
        };
        s.adopt = [this](const std::string& path) { steps.push_back("adopt " + fs::path(path).filename().string()); };
        return s;
    }
};

} // namespace

TEST(SaveAs, TheDefaultExtensionGoesToANameWithoutOne) {
    const DefaultExtension env(".env");
    const DefaultExtension data(std::vector<std::string>{".csv", ".dat", ".dat"});
    const struct {
        const DefaultExtension* ext;
        const char* typed;
        int filter;
        const char* saved;
    } cases[] = {
        {&env, "/data/lab", 1, "/data/lab.env"},
        {&env, "/data/lab", 2, "/data/lab.env"}, // one extension serves every filter
        {&env, "/data/lab.v2", 1, "/data/lab.v2"},
        {&env, "/my.data/lab", 1, "/my.data/lab.env"}, // a dot of the folder is no extension
        {&env, "C:lab", 1, "C:lab.env"},
        {&data, "/data/film", 1, "/data/film.csv"},
        {&data, "/data/film", 3, "/data/film.dat"},
        {&data, "/data/film", 7, "/data/film.csv"}, // a filter the list does not reach: the first one's
        {&data, "/data/film.txt", 2, "/data/film.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " filter " + std::to_string(c.filter));
        EXPECT_EQ(c.ext->addTo(c.typed, c.filter), c.saved);
    }
    EXPECT_EQ(DefaultExtension::None().addTo("/data/film"), "/data/film");

    // The extension travels with the save dialog's request to the name chosen there.
    Fixture f;
    FileDialogRequest asked;
    f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        asked = r;
        return FileDialogResult{false, "/data/film", 2};
    };
    const std::optional<ChosenName> name = AskFileName(f.p, SaveDialogRequest("Data|*.csv|Data|*.dat", 1, data));
    ASSERT_TRUE(name);
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.defaultExtension.addTo("x", 2), "x.dat");
    EXPECT_EQ(name->typed, "/data/film");
    EXPECT_EQ(name->path(), "/data/film.dat");
    EXPECT_EQ(ChosenName("/data/film").path(), "/data/film") << "a name the session holds is saved as it is";

    for (const FileDialogResult& res : {FileDialogResult{true, "/data/film", 1}, FileDialogResult{false, "", 1}}) {
        f.p.seams.fileDialog = [&](const FileDialogRequest&) { return res; };
        EXPECT_FALSE(AskFileName(f.p, SaveDialogRequest("", 1, env))) << "cancelled, or no name";
    }
    f.p.seams.fileDialog = nullptr;
    EXPECT_FALSE(AskFileName(f.p, SaveDialogRequest("", 1, env)));
}

// Each step runs only when the one before it let the save go on.
TEST(SaveAs, TheStepsComeInOneOrderAndStopWhereOneRefuses) {
    const struct {
        const char* what;
        const char* typed; // in the temporary folder; "kept" names a file that is there
        bool ready, saves;
        int answer; // to the replace question; -1: none asked
        SaveOutcome outcome;
        std::vector<std::string> steps;
        size_t boxes;
    } cases[] = {
        {"a new name", "new", true, true, -1, SaveOutcome::Saved, {"ready", "save new.env", "adopt new.env"}, 0},
        {"a name the file cannot record", "line\nend", true, true, -1, SaveOutcome::Declined, {}, 1},
        {"nothing ready to save", "kept", false, true, -1, SaveOutcome::Declined, {"ready"}, 0},
        {"a file kept", "kept", true, true, AnswerCancel, SaveOutcome::Declined, {"ready"}, 1},
        {"a file kept, the box closed", "kept", true, true, AnswerClosed, SaveOutcome::Declined, {"ready"}, 1},
        {"a file replaced", "kept", true, true, AnswerOk, SaveOutcome::Saved,
         {"ready", "save kept.env", "adopt kept.env"}, 1},
        {"a failed save", "new", true, false, -1, SaveOutcome::Failed, {"ready", "save new.env"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        spit(f.dir / "kept.env", "keep me\r\n");
        f.ready = c.ready;
        f.saves = c.saves;
        if (c.answer >= 0) f.box.answer(c.answer);
        const FileDialogRequest req = SaveDialogRequest("Configuration|*.env", 1, DefaultExtension(".env"));
        EXPECT_EQ(SaveUnderChosenName(f.p, ChosenName(req, f.dir / c.typed), f.saveSteps(true)), c.outcome);
        EXPECT_EQ(f.steps, c.steps);
        ASSERT_EQ(f.box.shown.size(), c.boxes);
        if (c.answer >= 0) {
            EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
        } else if (c.boxes == 1) {
            EXPECT_EQ(f.box.shown[0].dlgtype, kStyleError) << "the refused name's message";
        }
    }
}

// The question looks at the files the save writes beside the name, and not
// at a name the operator agreed to already.
TEST(SaveAs, TheQuestionSeesFilesBesideTheNameAndSparesAgreedOnes) {
    Fixture f;
    spit(f.dir / "filmAdd.csv", "keep me\r\n");
    spit(f.dir / "agreed.pdf", "keep me\r\n");
    SaveSteps s = f.saveSteps(false);
    s.alsoWritten = [](const std::string& path) { return std::vector{path.substr(0, path.size() - 4) + "Add.csv"}; };
    f.box.answer(AnswerCancel);
    EXPECT_EQ(SaveUnderChosenName(f.p, ChosenName(f.dir / "film.csv"), s), SaveOutcome::Declined);
    EXPECT_EQ(ReplaceQuestions(f.box.shown), 1u);
    EXPECT_EQ(slurp(f.dir / "filmAdd.csv"), "keep me\r\n");

    f.box.shown.clear();
    s.alsoWritten = nullptr;
    s.agreed = {f.dir / "agreed.pdf"};
    EXPECT_EQ(SaveUnderChosenName(f.p, ChosenName(f.dir / "agreed.pdf"), s), SaveOutcome::Saved);
    EXPECT_EQ(ReplaceQuestions(f.box.shown), 0u);
}

// A save that must not be given up: the dialog comes back on the name with
// its extension until the file is saved or the dialog is cancelled.
TEST(SaveAs, UntilSavedTheDialogComesBackOnTheLastName) {
    Fixture f;
    spit(f.dir / "kept.env", "keep me\r\n");
    std::vector<std::string> offered;
    std::vector<FileDialogResult> answers = {{false, f.dir / "kept", 1}, {false, f.dir / "new", 1}};
    f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        offered.push_back(r.fileName);
        const FileDialogResult res = answers.empty() ? FileDialogResult{} : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return res;
    };
    f.box.answer(AnswerCancel);
    FileDialogRequest req = SaveDialogRequest("Configuration|*.env", 1, DefaultExtension(".env"));
    req.fileName = "mira.env";
    EXPECT_TRUE(SaveAsUntilSaved(f.p, req, f.saveSteps(false)));
    EXPECT_EQ(offered, (std::vector<std::string>{"mira.env", f.dir / "kept.env"}));
    EXPECT_EQ(f.steps.back(), "adopt new.env");

    f.steps.clear();
    offered.clear();
    EXPECT_FALSE(SaveAsUntilSaved(f.p, req, f.saveSteps(false))) << "cancelled";
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_TRUE(f.steps.empty());
}
