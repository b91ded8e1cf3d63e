#pragma once
// The data file of the ten sample slots, both its layouts, reader and writer.
//
// CSV: the header; "wave" and the ten slot names; then one row a wavelength,
// 380..780 (440..840): the wavelength and the ten slots' values. A second
// line that does not begin with "wave" (in any letter case) holds ten names,
// and its rows ten values without a wavelength.
// DAT: the header; a comment; the count (the highest measured slot); then ten
// or five data sets, each its name's line and 401 lines of one value.
//
// What a file must hold to be read:
// - A row's wavelength reads whole as a number and is that row's wavelength.
// - A value reads whole as a number, blanks around it allowed, or is one of
//   the words the program writes for a value that is not finite (read as 0).
//   An empty CSV cell is 0. A CSV row short of its values fails; cells after
//   the tenth value (a spreadsheet's padding, a note beside the row) are not
//   read.
// - A file that carries this program's own header ("MIRA-LX 380-780 Ver 3.21
//   Data File", or the other model's) holds exactly the lines the program
//   writes: 403 for a CSV, 3 + N x 402 for a DAT of N = 10 or 5 sets, whatever
//   its count says. Only blank lines may follow. Under any other first line
//   the CSV's rows after the 401st and the DAT's lines after its counted sets
//   are not read.
// A line one too many or too few therefore fails where it stands, instead of
// moving every later value.
//
// The readers work on a file's text and change nothing in the program: the
// data-file commands (files/DataFiles) apply what they read, and the board
// data of the dispersion settings is a data file's first set read through the
// same parser, so the two cannot disagree.
#include <string>
#include <vector>

#include "measure/DataModel.h"

namespace mira {

// The first line the program writes into its data files.
std::string DataHeader(const Edition& ed);

// What a data file's text held, or why it was refused.
struct DataFileRead {
    enum Outcome {
        Read,
        NotDataFile, // no data-file header of this model (or the other model's)
        OldDataFile, // a DAT header of a version between 2.99 and 3.21
        Failed,      // a line that does not hold what its place holds: `err`
    };
    Outcome outcome = Failed;
    int err = 0;
    // The slots the file fills: ten for a CSV; for a DAT the count line's
    // number, and `sets` holds at least that many sets.
    int count = 0;
    // The curves read, sets[0] being slot 1's.
    std::vector<ReflSpectrum> sets;
};

// The CSV layout: files of version 2.99 and later.
DataFileRead ReadDataCsv(std::string text, const Edition& ed);
// The DAT layout: any header but one of the other model or of a version
// between 2.99 and 3.21 (files of 2.99 and before share the layout; a file
// without a header reads too). Under another header than the program's own,
// max(count, leastSets) sets are read.
DataFileRead ReadDataDat(std::string text, const Edition& ed, int leastSets = 0);

// Whether the Open command reads a file as a DAT file: its name ends in
// "dat", in any letter case.
bool IsDatFileName(const std::string& path);

// The first data set of a data file's text: the layout the file's name gives
// (as Open chooses it), else the other one. False when neither reads.
bool ReadFirstDataSet(const std::string& text, const std::string& path, const Edition& ed, ReflSpectrum& out);

// The two layouts as the program writes them from the slots: every slot,
// a slot that is not measured as zeros; DAT with `sets` data sets (10 or 5)
// and the highest measured slot among them as its count.
std::string DataCsvText(const Edition& ed, const DataModel& m);
std::string DataDatText(const Edition& ed, const DataModel& m, int sets);

// A name or note as one item of a comma-separated row: quoted (with inner
// double quotes doubled) when it holds a comma or a double quote or begins or
// ends with a blank, so that it reads back whole (SplitRow) and shifts no
// column. A line end in it becomes a blank, so that it shifts no row either.
std::string TextItem(const std::string& text);

} // namespace mira
