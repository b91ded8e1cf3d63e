#pragma once
// The test-information dialog's rows: test number, two notes and the date of
// each slot as the dialog's boxes hold them, and their way into SlotInfo.
#include <string>

#include "measure/Program.h"

namespace mira {

struct TestInfoRow {
    std::string TestNo;
    std::string Notes1;
    std::string Notes2;
    std::string Date; // as DateText writes it; "0:00:00" for a slot never measured
};
using TestInfoRows = SlotArray<TestInfoRow>; // 1..10

// The boxes' texts for the slots as they are.
TestInfoRows TestInfoFromModel(const DataModel& m);

// The date a date box stands for: an empty box is no date (0), a text left as
// the dialog showed it keeps the slot's date exactly (to the fraction of a
// second the text does not show). False for a text that is not a date.
bool TestInfoDate(const std::string& text, double current, double& date);

// The first slot whose date box holds no readable date, with the message to
// show; slot 0 when every row can be stored.
struct TestInfoCheck {
    int slot = 0;
    std::string message;
};
TestInfoCheck CheckTestInfo(const Edition& ed, const DataModel& m, const TestInfoRows& rows);

// SlotInfo of every slot from rows that passed the check.
void StoreTestInfo(DataModel& m, const TestInfoRows& rows);

} // namespace mira
