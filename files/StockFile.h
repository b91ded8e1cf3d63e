#pragma once
// The stock file (*.stc): the stock's format, its count and its points.
//
//   MIRA-LX 380-780 Ver3.21 Stock File     header (Ver3.00 reads the same)
//   True                                   diagram kind xy
//    1                                     illuminant 1..4
//   True                                   2-degree observer
//    2                                     number of points, 0..100
//   0.312345,0.329871,45.120000            one point a line, six decimals
//   -3.250000,12.004000,61.500000
//
// Each line holds the items shown and nothing after them but empty items (a
// spreadsheet's padding); a line that holds other items fails the read.
// Reading fills a record of its own; the stock takes it over only when the
// whole file was read, so a bad file leaves the stock as it was.
#include <array>
#include <string>

#include "measure/Program.h"

namespace mira {

// The header this edition writes ("MIRA-LX 380-780 Ver3.21 Stock File").
std::string StockHeader(const Edition& ed);

struct StockFileRecord {
    StockFormatRecord Format;
    int Count = 0;
    std::array<std::array<double, 4>, kMaxStock + 1> Points{}; // [1..Count][1..3]
};

// The stock of the model as a record, and a record as the model's stock.
StockFileRecord StockOf(const DataModel& m);
void TakeStock(DataModel& m, const StockFileRecord& r);

// The file's text (UTF-8, CR LF) for a record.
std::string StockFileText(const Edition& ed, const StockFileRecord& r);

// What reading a stock file's text gave.
enum class StockParse { Ok, NotStockFile, Failed };
// Parses a whole file's text into `out`. NotStockFile when the first line is
// not exactly one of this edition's two headers; Failed with the error
// number in `err` when a line does not hold its items (62: the file or a
// point's line ends before them; 13: an item that does not convert, or one
// too many), or when the count lies outside 0..100. `out` is only written on success.
StockParse ParseStockText(const Edition& ed, const std::string& utf8, StockFileRecord& out, int& err);

// Reads the stock file at `path` into the stock; on any failure shows its
// message and leaves the stock unchanged.
bool LoadStockFile(Program& p, const std::string& path);
// Writes the stock to `path`; a failure is shown and leaves the file that
// was there unchanged.
bool SaveStockFile(Program& p, const std::string& path);

// The stock window's Load and Save buttons: the file dialog, then the
// file. A cancelled dialog does nothing. Save adds ".stc" to a name without
// an extension and asks before it replaces a file.
bool StockLoadCommand(Program& p);
bool StockSaveCommand(Program& p);

} // namespace mira
