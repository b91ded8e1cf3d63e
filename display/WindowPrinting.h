#pragma once
// One print command of a window (the settings overview's image, the
// peak/valley list, the film-thickness graph) on the program's printer.
#include <functional>

#include "display/print/PrintJob.h"
#include "display/print/ProgramPrinter.h"
#include "measure/Program.h"

namespace mira {

// Runs `print` on a job of the program's printer and ends the job. When the
// printer fails, the job is cancelled (what was sent stays sent) and the
// printer error is shown; a PDF written for want of a printer is reported.
// False when the printer failed.
bool RunPrintCommand(Program& p, ProgramPrinter& printer, const std::function<void(PrintJob&)>& print);

// The height of the printer's paper in the orientation the printer set-up
// chose, in twips (A4 when it has no page size).
double PaperHeightTwips(ProgramPrinter& printer);

} // namespace mira
