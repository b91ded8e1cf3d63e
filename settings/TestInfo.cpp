/*
 * Moves each slot's test number, two notes and date between the DataModel's SlotInfo and the
 * dialog's text rows, turning dates to text with DateText and back with TestInfoDate.
 * CheckTestInfo is meant to run before StoreTestInfo, which ignores parse failures and keeps the
 * slot's old date.
 */
#include "settings/TestInfo.h"

#include "editions/SettingsDialogTexts.h"
#include "textrules/Ascii.h"
#include "textrules/DateForms.h"

namespace mira {

TestInfoRows TestInfoFromModel(const DataModel& m) {
    TestInfoRows rows;
    for (int s = 1; s <= kSlots; ++s) {
        const SlotInfoRecord& info = m.SlotInfo[s];
        // Brace order must match TestInfoRow's fields: TestNo, Notes1, Notes2, Date.
        rows[s] = {info.TestNo, info.Notes1, info.Notes2, DateText(info.Date)};
    }
    return rows;
}

bool TestInfoDate(const std::string& text, double current, double& date) {
    if (TrimBlanks(text).empty()) {
        date = 0;
        return true;
    }
    if (text == DateText(current)) {
        date = current;
        return true;
    }
    return DateFromText(text, date);
}

TestInfoCheck CheckTestInfo(const Edition& ed, const DataModel& m, const TestInfoRows& rows) {
    for (int s = 1; s <= kSlots; ++s) {
        double date = 0;
        // Stops at the first unreadable date, so later slots go unchecked; the message is badDate,
        // a blank line, then "Data<slot>:" and the box text.
        if (!TestInfoDate(rows[s].Date, m.SlotInfo[s].Date, date))
            return {s, std::string(settingsDialogTexts(ed).badDate) + "\r\r" + "Data" + std::to_string(s) + ":" +
                           rows[s].Date};
    }
    return {};
}

void StoreTestInfo(DataModel& m, const TestInfoRows& rows) {
    for (int s = 1; s <= kSlots; ++s) {
        SlotInfoRecord& info = m.SlotInfo[s];
        double date = info.Date;
        TestInfoDate(rows[s].Date, info.Date, date); // checked before; a bad text keeps the date
        info.TestNo = rows[s].TestNo;
        info.Notes1 = rows[s].Notes1;
        info.Notes2 = rows[s].Notes2;
        info.Date = date;
    }
}

} // namespace mira
