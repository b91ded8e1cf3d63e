// The wavelength-shift calibration without its dialog: the file written and
// read back, the entry's check, the up-down limits, the key filter, and the
// OK press with its messages and questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "instrument/Calibration.h"
#include "measure/Program.h"
#include "textrules/FileError.h"
#include "support/Editions.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// A session whose calibration file lives in the session's own folder.
struct Fixture : TempSession {
    using TempSession::TempSession;
    std::string cal() const { return path("mira.cal"); }
};

} // namespace

// Each shift from 0 to 7 in every edition: the text is a header naming the edition's range, then
// the shift between spaces, each line ending CR LF.
TEST(CalibrationFileWrite, EveryShiftRoundTripsInEveryEdition) {
    for (const Edition* ed : kEditions) {
        for (int shift = 0; shift <= 7; ++shift) {
            Fixture f(*ed);
            ASSERT_EQ(SaveCalibrationFile(f.cal(), *ed, shift), FileOk);
            EXPECT_EQ(slurp(f.cal()), "MIRA-LX " + ed->rangeText + " Ver 3.21 Calibration File\r\n " +
                                          std::to_string(shift) + " \r\n");
            // 99 beforehand, so a load that left the value alone would fail the next check.
            f.p.m.WavelengthShift = 99;
            EXPECT_TRUE(LoadCalibrationFile(f.p));
            EXPECT_EQ(f.p.m.WavelengthShift, shift);
            EXPECT_TRUE(f.box.shown.empty());
        }
    }
}

TEST(CalibrationFileWrite, AFailedWriteLeavesWhatWasThere) {
    // A folder in the file's place cannot be replaced, whoever runs the test.
    Fixture f(editionFor(Language::English, 380));
    std::filesystem::create_directory(f.cal());
    // A folder at the file's path makes the write fail.
    EXPECT_NE(SaveCalibrationFile(f.cal(), f.p.ed, 2), FileOk);
    EXPECT_TRUE(std::filesystem::is_directory(f.cal()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path), {}), 1) << "no temporary file left";
}

TEST(ShiftEntry, CheckOfTheText) {
    struct Case {
        const char* text;
        ShiftCheck result;
        int shiftAfter; // the shift being edited afterwards (it starts at 4)
    };
    // Non-numbers leave the shift at 4; 8, 9, 99 and -1 are out of range and still written to the
    // shift, while "1e9" is out of range and leaves it at 4.
    const Case cases[] = {
        {"", ShiftCheck::NotNumeric, 4},  {" ", ShiftCheck::NotNumeric, 4},  {"ab", ShiftCheck::NotNumeric, 4},
        {"-", ShiftCheck::NotNumeric, 4}, {"1a", ShiftCheck::NotNumeric, 4}, {" 4", ShiftCheck::Ok, 4},
        {"0", ShiftCheck::Ok, 0},         {"7", ShiftCheck::Ok, 7},          {"07", ShiftCheck::Ok, 7},
        {"2", ShiftCheck::Ok, 2},         {"9", ShiftCheck::OutOfRange, 9},  {"8", ShiftCheck::OutOfRange, 8},
        {"99", ShiftCheck::OutOfRange, 99}, {"-1", ShiftCheck::OutOfRange, -1}, {"1e9", ShiftCheck::OutOfRange, 4},
    };
    for (const Case& c : cases) {
        // Starts at 4, so a case that leaves it unchanged can be told apart.
        int shift = 4;
        EXPECT_EQ(CheckShiftText(c.text, shift), c.result) << '"' << c.text << '"';
        EXPECT_EQ(shift, c.shiftAfter) << '"' << c.text << '"';
    }
}

TEST(ShiftEntry, UpDownStopAtTheLimitsAndTheKeyFilterTakesDigitsAndBackspace) {
    // Inside 0..7 each press moves one step; at 7 and 0 it stays.
    EXPECT_EQ(ShiftUp(4), 5);
    EXPECT_EQ(ShiftUp(7), 7);
    EXPECT_EQ(ShiftDown(4), 3);
    EXPECT_EQ(ShiftDown(0), 0);
    // From a shift an edited file set: each button moves one step and clamps on its own side only.
    EXPECT_EQ(ShiftUp(12), 7);
    EXPECT_EQ(ShiftDown(12), 11);
    EXPECT_EQ(ShiftUp(-3), -2);
    EXPECT_EQ(ShiftDown(-3), 0);
    // Of the codes 0 to 255, only 8 and the digits are accepted.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(ShiftKeyAccepted(k), k == 8 || (k >= '0' && k <= '9')) << k;
}

TEST(WaveCalOkPress, AnInvalidEntryAsksUntilOkAndChangesNothing) {
    // An empty entry and an out-of-range one give the same message.
    for (const char* text : {"", "9"}) {
        SCOPED_TRACE(text);
        Fixture f(editionFor(Language::English, 380));
        f.p.m.WavelengthShift = 4;
        // Queued answers: the message is shown again after Cancel and after a closed box, and
        // stops only at OK, three boxes in all.
        f.box.answer(AnswerCancel);
        f.box.answer(AnswerClosed);
        f.box.answer(AnswerOk);
        int shift = 4;
        EXPECT_EQ(WaveCalOk(f.p, text, shift), WaveCalAfterOk::StayOpen);
        ASSERT_EQ(f.box.shown.size(), 3u);
        for (const ShownBox& b : f.box.shown) {
            EXPECT_EQ(b.text, "Please enter shift value between 0 and 7");
            EXPECT_EQ(b.dlgtype, 1);
            EXPECT_EQ(b.title, "MIRA-LX Error");
        }
        // Nothing is stored and no file is written.
        EXPECT_EQ(f.p.m.WavelengthShift, 4);
        EXPECT_FALSE(std::filesystem::exists(f.cal()));
    }
}

TEST(WaveCalOkPress, ConfirmedStoresTheShiftAndWritesTheFile) {
    struct Case {
        const Edition* ed;
        const char* question;
        const char* title;
    };
    const Case cases[] = {
        {&editionFor(Language::English, 380), "This changes aplly next measurement :and restart PC\r\rCalibration filename:",
         "MIRA-LX Infomation"},
        {&editionFor(Language::Japanese, 440), "この設定は、再起動を含め次の測定から有効になります。\r\rｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名:",
         "MIRA-LX 情報"},
    };
    for (const Case& c : cases) {
        Fixture f(*c.ed);
        int shift = 4;
        // "07" is taken as 7, stored, and written to the file after the one question.
        EXPECT_EQ(WaveCalOk(f.p, "07", shift), WaveCalAfterOk::Hide);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, std::string(c.question) + f.cal());
        EXPECT_EQ(f.box.shown[0].dlgtype, 1);
        EXPECT_EQ(f.box.shown[0].title, c.title);
        EXPECT_EQ(f.p.m.WavelengthShift, 7);
        EXPECT_EQ(slurp(f.cal()), "MIRA-LX " + c.ed->rangeText + " Ver 3.21 Calibration File\r\n 7 \r\n");
    }
}

TEST(WaveCalOkPress, CancelHidesAndAClosedQuestionStaysWithoutAChange) {
    struct Case {
        int answer;
        WaveCalAfterOk after;
    };
    // Cancel hides the dialog and a closed question keeps it open; neither stores the shift or
    // writes the file.
    for (const Case c : {Case{AnswerCancel, WaveCalAfterOk::Hide}, Case{AnswerClosed, WaveCalAfterOk::StayOpen}}) {
        Fixture f(editionFor(Language::English, 380));
        f.p.m.WavelengthShift = 4;
        f.box.answer(c.answer);
        int shift = 4;
        EXPECT_EQ(WaveCalOk(f.p, "2", shift), c.after);
        EXPECT_EQ(f.p.m.WavelengthShift, 4);
        EXPECT_FALSE(std::filesystem::exists(f.cal()));
    }
}

TEST(WaveCalOkPress, AFailedWriteShowsItsMessageAndTheShiftStaysInEffect) {
    for (const Edition* ed : {&editionFor(Language::English, 380), &editionFor(Language::Japanese, 380)}) {
        Fixture f(*ed);
        std::filesystem::create_directory(f.cal()); // nothing can replace a folder
        int shift = 4;
        // The shift is stored even though the write fails, and the dialog hides after the error
        // box.
        EXPECT_EQ(WaveCalOk(f.p, "3", shift), WaveCalAfterOk::Hide);
        EXPECT_EQ(f.p.m.WavelengthShift, 3);
        ASSERT_EQ(f.box.shown.size(), 2u);
        const std::string action = ed->japanese() ? "波長ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙの書き込みでエラーが発生しました。"
                                                  : "An error occurred while creating the wavelength calibration file";
        const std::string label = ed->japanese() ? "ｷｬﾘﾌﾞﾚｰｼｮﾝ･ﾌｧｲﾙ名" : "Calibration filename";
        const std::string& text = f.box.shown[1].text;
        // rfind from position 0 is a prefix check: the message starts with the action and "(".
        EXPECT_EQ(text.rfind(action + "(", 0), 0u) << text;
        // After the bracket come two CRs, the filename label and the path.
        EXPECT_NE(text.find(")\r\r" + label + ":" + f.cal()), std::string::npos) << text;
        EXPECT_EQ(f.box.shown[1].dlgtype, 0);
        EXPECT_EQ(f.box.shown[1].title, ed->japanese() ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
        EXPECT_TRUE(std::filesystem::is_directory(f.cal()));
    }
}
