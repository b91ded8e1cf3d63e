#pragma once
// The peak/valley list of the last thickness evaluation: its rows and its
// printout, as plain functions (the window only shows and sends them).
#include <string>
#include <vector>

#include "display/print/PrintJob.h"
#include "measure/DataModel.h"

namespace mira {

// The row of entry i (from 0): the row number from 1, "P" for a peak or "V"
// for a valley, the wavelength in whole nm and the reflectance with four
// decimals, joined by TAB: "1\tV\t523\t3.1235".
std::string WaveListRow(int i, const Extremum& e);
// One row per extremum, in the table's (ascending wavelength) order.
std::vector<std::string> WaveListRows(const ExtremaTable& extrema);

// The printout's pages: every row followed by an empty line; a page ends
// after the row that makes its text taller than 0.7 of the paper (a line
// is `lineTwips` high, the paper `paperTwips`), and the next page begins
// with that row's empty line. A rest holding nothing but that empty line
// makes no page of its own. An empty list gives one empty page text.
std::vector<std::string> WaveListPages(const std::vector<std::string>& rows, double lineTwips, double paperTwips);

// Prints the pages on the job and ends the document. Throws PrintError when
// the printer fails.
void PrintWaveList(PrintJob& job, const std::vector<std::string>& rows, double lineTwips, double paperTwips);

} // namespace mira
