#pragma once
// The print command of the print dialog: what it prints for the current
// display mode and the dialog's choices, in which order, on which pages.
#include <string>

#include "display/print/PrintJob.h"
#include "display/print/PrintPages.h"
#include "measure/Program.h"

namespace mira {

enum class PrintWhat { Graph, Text, GraphAndText };

// What the dialog holds when Print is pressed.
struct PrintChoice {
    std::string title, person, date;
    bool allData = false;                       // "All data", else "Selected data"
    PrintWhat what = PrintWhat::GraphAndText;
    bool step10 = false;                        // "10nm step", else "1nm step"
};

// Which of the dialog's choices can be changed: the data and print choices
// (frames and options) and the text step (frame and options).
struct PrintDialogEnabling {
    bool choices;
    bool step;
    bool operator==(const PrintDialogEnabling&) const = default;
};
// The light views print their own page and table, whatever is chosen; the
// text step means nothing for a graph alone.
PrintDialogEnabling PrintDialogEnables(DisplayModeValue displayMode, bool graphOnly);

// The light table of the light views, printed as one text at the printer's
// current position (under the light page).
void PrintLightTable(const DataModel& m, PrintJob& job);

enum class PrintOutcome { Printed, NoSlot, PrinterFailed };

// The whole print command: every job it begins is ended, or cancelled when
// the printer fails. Shows no message (see ShowPrintOutcome).
PrintOutcome PrintSelection(Program& p, const PrintChoice& c, PrintJob& job, PrintPages& pages);

// The message of an outcome: the missing slot or the printer failure.
void ShowPrintOutcome(Program& p, PrintOutcome o);

// The text report: the header (text alone) and the slot blocks, paged as
// the choice asks; with graphAndText the blocks start under the graph page
// of PrintFm, whose image it prints where the paging needs it. Throws
// PrintError when the printer fails.
void PrintTextReport(Program& p, const PrintChoice& c, PrintJob& job, PrintPages& pages, bool graphAndText,
                     int slot);

} // namespace mira
