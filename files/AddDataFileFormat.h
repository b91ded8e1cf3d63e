#pragma once
// The additional-data file kept beside every CSV data file in the editions
// with colour functions, reader and writer: its header, the illuminant and
// observer, nine rows of colour values, and the TestNo, Notes1, Notes2 and
// Date rows, each a label and the ten slots' items.
//
// The colour values are computed again from the curves, so the reader takes
// only the four rows of test information. They are taken item by item in
// file order: the first short row or unreadable date ends the reading, and
// what was taken before it stays.
#include <string>

#include "measure/DataModel.h"

namespace mira {

// The additional-data file of a CSV data file: the path without the file
// name's extension, then "Add.csv" ("/data/film.csv" -> "/data/filmAdd.csv",
// "/data/2026.05.01.csv" -> "/data/2026.05.01Add.csv", "/my.data/film" ->
// "/my.data/filmAdd.csv"). Every save writes this one.
std::string AddDataPath(const std::string& dataPath);
// The additional-data file that opening a CSV data file reads: AddDataPath
// when that file is there; else, when that one is there, the file named after
// the data file's name cut at its first "." ("/data/2026.05.01.csv" ->
// "/data/2026Add.csv"), as the instrument's Windows program and the first
// builds of this program named it (the Windows program cut the whole path at
// its first dot, which is the same name in a folder whose path holds none);
// else AddDataPath, whose absence the reader then reports.
std::string AddDataPathToOpen(const std::string& dataPath);

// The fifteen lines the program writes from the slots' colour values and
// test information and the configuration's illuminant and observer.
std::string AddDataText(const Edition& ed, const DataModel& m);

enum class AddDataRead {
    Read,
    NotAddDataFile, // no additional-data header of this model, or one older than 2.99
    Failed,         // a row short of its items, a date that does not read: `err`
};
// Reads the test information of an additional-data file's text into `info`
// (slots 1..10), slot by slot and row by row as the file lies; on Failed
// everything taken before the failure stays in `info` and the rest is left
// as it was.
AddDataRead ReadAddData(std::string text, const Edition& ed, SlotArray<SlotInfoRecord>& info, int& err);

} // namespace mira
