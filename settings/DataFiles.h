#pragma once
// Data files of the ten sample slots: CSV (slots as columns beside a
// wavelength column) and DAT (ten or five data sets one after another), and
// the additional-data file kept beside every CSV file in the editions with
// colour functions (colour values, names, notes and dates of the slots).
//
// The readers take their files line by line: a CSV row is one line (a row
// short of its values fails; items after the tenth value are ignored), and a
// DAT data set is its name's line and 401 lines of one value each, read
// whole. A file with a line missing, one too many or a value cut in two by a
// decimal comma is refused with its message instead of being read with every
// later value in the wrong place.
//
// Every reader reads its whole file into temporaries first and changes the
// slots only when the file was read completely, so a damaged file never
// leaves the slots half replaced. The one exception is the additional-data
// file: its TestNo, Notes1, Notes2 and Date rows are taken item by item in
// file order, and the first short row or unreadable date ends the reading;
// everything taken before it is kept, and the slots it did not reach keep
// what they had. Writers go through a temporary file, so a failed save
// leaves the previous file as it was; a slot that is not measured is written
// as zeros in every layout.
#include <string>

#include "measure/Program.h"

namespace mira {

// Filter indexes of the save dialog.
enum DataFileFilter : int { FilterCsv = 1, FilterDat10 = 2, FilterDat5 = 3 };

// The additional-data file of a CSV data file: the path without the file
// name's extension, then "Add.csv" ("/data/film.csv" -> "/data/filmAdd.csv",
// "/data/2026.05.01.csv" -> "/data/2026.05.01Add.csv", "/my.data/film" ->
// "/my.data/filmAdd.csv"). Every save writes this one.
std::string AddDataPath(const std::string& dataPath);
// The additional-data file that opening a CSV data file reads: AddDataPath
// when that file is there; else the name files were saved under before, with
// the file name cut at its first "." ("/data/2026Add.csv"), when that one is
// there; else AddDataPath, whose absence the reader then reports.
std::string AddDataPathToOpen(const std::string& dataPath);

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

// A name or note as one item of a comma-separated row: quoted (with inner
// double quotes doubled) when it holds a comma or a double quote or begins or
// ends with a blank, so that it reads back whole (SplitRow) and shifts no
// column. A line end in it becomes a blank, so that it shifts no row either.
std::string TextItem(const std::string& text);

} // namespace mira
