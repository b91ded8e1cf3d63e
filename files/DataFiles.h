#pragma once
// Data files of the ten sample slots: CSV (slots as columns beside a
// wavelength column) and DAT (ten or five data sets one after another), and
// the additional-data file kept beside every CSV file in the editions with
// colour functions (colour values, names, notes and dates of the slots).
//
// The layouts, what a file must hold to be read and how each is written live
// with their formats (files/DataFileFormat.h, files/AddDataFileFormat.h);
// here the File menu's commands and the readers and writers that take the
// slots into and out of the files.
//
// Every reader reads its whole file first and changes the slots only when the
// file was read completely, so a damaged file never leaves the slots half
// replaced. The one exception is the additional-data file: its TestNo,
// Notes1, Notes2 and Date rows are taken item by item in file order, and the
// first short row or unreadable date ends the reading; everything taken
// before it is kept, and the slots it did not reach keep what they had.
// Writers go through a temporary file, so a failed save leaves the previous
// file as it was; a slot that is not measured is written as zeros in every
// layout.
#include <string>

#include "files/AddDataFileFormat.h"
#include "files/DataFileFormat.h"
#include "measure/Program.h"

namespace mira {

// Filter indexes of the save dialog.
enum DataFileFilter : int { FilterCsv = 1, FilterDat10 = 2, FilterDat5 = 3 };

// Readers; each shows its own message and returns false on failure, leaving
// the slots untouched (LoadAddData: see above).
bool LoadDataCsv(Program& p, const std::string& path);
bool LoadAddData(Program& p, const std::string& path);
bool LoadDataDat(Program& p, const std::string& path); // asks before it replaces slots 1..n

// Writers; each shows its own message and returns false on failure. A filter
// index other than 2 or 3 writes the CSV layout.
bool SaveDataFile(Program& p, const std::string& path, int filterIndex);
bool SaveAddData(Program& p, const std::string& path);

// The open dialog and the choice of reader; false when the dialog was cancelled.
bool OpenDataFile(Program& p);

// File menu: Open and Save as.
void FILE_OPEN_Click(Program& p);
void FILE_NAME_Click(Program& p);

} // namespace mira
