#pragma once
// What a file carrying this program's own header must hold besides its
// items: exactly the lines the program writes for it, with nothing after its
// last line but blank lines. A file under any other first line (hand-made,
// from another program, or headed with another format version) keeps the
// looser reading its reader gives it.
#include <string>
#include <string_view>

namespace mira {

struct Edition;
class TextReader;

// The header this program writes for a kind of file: "MIRA-LX ", the
// edition's wavelength range ("380-780" or "440-840"), then `rest`
// (" Ver 3.21 Data File").
std::string OwnHeader(const Edition& ed, const std::string& rest);

// True when `line`, a file's first line, is the header this program writes
// for a kind of file, in either wavelength model: "MIRA-LX 380-780" or
// "MIRA-LX 440-840" followed by `rest` (" Ver 3.21 Data File"), exactly. As a
// spreadsheet pads a line, blanks around it and empty items after it are allowed.
bool IsOwnHeader(const std::string& line, const std::string& rest);

// True when `line` holds no item: nothing but blanks, tabs and the commas of
// empty cells.
bool IsBlankLine(std::string_view line);

// Reads every line the reader has left; true when each one is blank (or none
// is left). A copy of the reader looks ahead without moving it.
bool OnlyBlankLinesLeft(TextReader& r);

} // namespace mira
