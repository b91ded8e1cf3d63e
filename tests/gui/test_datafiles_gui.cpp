// The File menu's Open and Save as on the main window.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "display/MainWindow.h"
#include "display/Wiring.h"
#include "files/DataFiles.h"
#include "measure/Slots.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;
using mira::test::ScriptedMsgBox;

namespace {

// Opens and saves through the File menu with the file dialog replaced: it shows nothing and
// returns `chosen`.
class DataFilesWindow : public ::testing::Test {
protected:
    DataFilesWindow() : p(editionFor(Language::English, 380)), w(p) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.msg.setBackend(&box);
        // `chosen` is read when the menu fires, so each test sets it just before triggering; the
        // CSV filter is always reported as picked.
        p.seams.fileDialog = [this](const FileDialogRequest&) {
            FileDialogResult r;
            r.cancelled = false;
            r.path = chosen;
            r.filterIndex = FilterCsv;
            return r;
        };
        WireFileMenu(w);
    }

    Program p;
    MainWindow w;
    ScriptedMsgBox box;
    std::string chosen;
};

} // namespace

TEST_F(DataFilesWindow, OpenFillsTheNameBoxesAndSelectsTheLastMeasuredSlot) {
    chosen = std::string(MIRA_TEST_DATA) + "/datafile_sample.csv";
    w.item("FILE_OPEN")->trigger();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(w.SampNo_text[1]->text(), "Film A");
    EXPECT_EQ(w.SampNo_text[5]->text(), "Lens \"B\"");
    EXPECT_EQ(w.SampNo_text[4]->text(), "Data 4");
    // Slot 6 is taken as the last measured slot, so both its option button and the program's
    // option read 6.
    EXPECT_TRUE(w.Mes_op[6]->isChecked());
    EXPECT_EQ(GetOption(p), 6);
}

TEST_F(DataFilesWindow, SaveAsWritesTheDataAndItsAdditionalData) {
    chosen = std::string(MIRA_TEST_DATA) + "/datafile_sample.csv";
    w.item("FILE_OPEN")->trigger();
    QTemporaryDir dir;
    // Given a name without extension, Save as writes "copy.csv" and "copyAdd.csv", and DataPath
    // takes the ".csv" name.
    chosen = dir.filePath("copy").toStdString();
    w.item("FILE_NAME")->trigger();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(chosen + ".csv"));
    EXPECT_TRUE(std::filesystem::exists(chosen + "Add.csv"));
    EXPECT_EQ(p.m.DataPath, chosen + ".csv");
}
