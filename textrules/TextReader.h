#pragma once
// Reading a file's text, item by item or line by line.
//
// Typical reader:
//     std::string text;
//     if (int err = ReadTextFile(path, p.ed.codePage, text)) { ...report err... }
//     TextReader r(std::move(text));
//     std::string header; bool alone; int mode; bool flag; std::string path2;
//     if (!r.readHeaderLine(header, alone)) ...report r.error()...
//     ...check the header; a file taken fails with ErrTypeMismatch unless `alone`...
//     if (!r.readIntLine(mode) || !r.readBoolLine(flag) || !r.readLine(path2))
//         ...report r.error()...
//
// Files are read line by line against their layouts (readLine, readRow and
// the *Line reads, which split a line by the row splitter SplitRow), so that
// a line with an item too many or too few fails where it stands instead of
// moving every later value to the wrong place. Item reading across line ends
// (the *AcrossLines reads) serves the one layout that is read that way: the
// configuration files before version 2.99.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textrules/NumberReading.h"

namespace mira {

// A forward reader over a file's text: it finds the end of a line only when
// it comes to that line, so that reading costs no more memory than the text.
// Line reading and item reading share one position.
class TextReader {
public:
    // `utf8` is the whole file (already converted to UTF-8). Lines end with
    // CR LF (a lone LF is accepted too); a final line end adds no empty line.
    // A CR at the very end ends the last line as CR LF would: the file was
    // cut between the two.
    // The reader keeps its own copy of the text: pass it with std::move when
    // the caller no longer needs it.
    explicit TextReader(std::string utf8);

    // The rest of the current line without its line end; moves to the next
    // line. False (error ErrInputPastEnd) past the last line.
    bool readLine(std::string& out);

    // The rest of the current line split into its items by the row splitter
    // (SplitRow); moves to the next line. False (ErrInputPastEnd) past the
    // last line or when the line holds fewer than `need` items; the items
    // after them are the caller's to use or to ignore.
    bool readRow(std::vector<std::string>& items, size_t need);

    // A line that holds one number read whole by `convert` (StrictDouble,
    // StrictInt, DataFileValue) and nothing after it but empty items, as a
    // spreadsheet pads a column. ErrInputPastEnd past the last line; the
    // conversion's error for a blank line or a text that is not one number;
    // ErrTypeMismatch for a second item ("4,25" with a decimal comma). On
    // failure `out` is untouched.
    bool readNumberLine(double& out, int (*convert)(const std::string&, double&) = StrictDouble);
    bool readIntLine(int& out); // 16-bit range
    bool readBoolLine(bool& out);
    // A setting stored as a number on a line of its own (readIntLine), into
    // its enum; the caller's own checks decide which numbers it takes.
    template <typename Code> bool readCodeLine(Code& out) {
        int v = 0;
        if (!readIntLine(v)) return false;
        out = static_cast<Code>(v);
        return true;
    }
    // A header line, which decides whether a reader takes the file at all:
    // its first item, and in `alone` whether nothing but empty items follows
    // it. Fails (ErrInputPastEnd) only past the last line; a reader that
    // takes the file fails with ErrTypeMismatch when the line holds more.
    bool readHeaderLine(std::string& header, bool& alone);
    // A line that holds `out.size()` numbers (StrictDouble) and nothing after
    // them but empty items. ErrInputPastEnd past the last line or when the
    // line holds fewer; the conversion's error for an item that is not one
    // number (an empty one included); ErrTypeMismatch for an item too many.
    // On failure `out` is untouched.
    bool readNumberRow(std::span<double> out);

    // Item reading across line ends, the other item rule, for the layout read
    // that way (configuration files before version 2.99): the next item
    // wherever it is. Items are separated by commas and line ends; leading
    // blanks are skipped; an empty line is one empty item; an item beginning
    // with '"' runs to the next '"' (across line ends, which then stay in the
    // item as CR LF) and the quotes are dropped; other items run to the next
    // comma or line end, trailing blanks dropped. False (ErrInputPastEnd)
    // when no item is left.
    bool readItemAcrossLines(std::string& out);
    // The same item without a copy: `out` stays valid until the next read or
    // until the reader goes.
    bool readItemViewAcrossLines(std::string_view& out);
    // That item converted strictly (see Strict*). On failure the error is
    // set and `out` is untouched.
    bool readDoubleAcrossLines(double& out);
    bool readIntAcrossLines(int& out); // 16-bit range
    bool readBoolAcrossLines(bool& out);
    // A setting a file stores as a number, into its enum (DisplayMode,
    // Illuminant, ...): read as any 16-bit number; the caller's own checks
    // decide which numbers it takes.
    template <typename Code> bool readCodeAcrossLines(Code& out) {
        int v = 0;
        if (!readIntAcrossLines(v)) return false;
        out = static_cast<Code>(v);
        return true;
    }

    // True when no line is left to read.
    bool atEnd() const { return begin_ >= text_.size(); }
    // The error number of the last failed read (0 when none failed).
    int error() const { return error_; }
    // 1-based number of the line the position is on (for diagnostics).
    int lineNumber() const { return static_cast<int>(line_) + 1; }

private:
    bool fail(int err);
    // The next item converted by `convert` (one of the Strict* readers).
    template <typename T> bool readConverted(T& out, int (*convert)(const std::string&, T&));
    template <typename T> bool readOneOnLine(T& out, int (*convert)(const std::string&, T&));
    // The current line without its line end (not at the end).
    std::string_view currentLine();
    // What is left of the current line after the position.
    std::string_view restOfLine();
    void nextLine();

    std::string text_;
    size_t begin_ = 0;      // where the current line begins
    size_t end_ = 0;        // where it ends, without its line end, once found
    size_t next_ = 0;       // where the line after it begins, once found
    bool found_ = false;    // end_ and next_ belong to the current line
    size_t col_ = 0;        // the position within the current line
    size_t line_ = 0;       // lines passed
    std::string item_;   // scratch item of the number reads
    std::string quoted_; // a quoted item that runs over line ends
    std::vector<std::string> row_; // scratch row of the number lines
    int error_ = 0;
};

// The row splitter, the item rule of every line read: the items of one line,
// as the program writes its rows, separated by commas; leading blanks
// skipped; an item that begins with '"' runs to the closing '"' on the same
// line (a doubled '"' inside stands for one) and anything between that and
// the next comma is dropped; other items lose their trailing blanks. An
// empty line is one empty item, and "a," is "a" and an empty item. The
// strings already in `items` are reused, so a reader that splits row after
// row into one vector allocates once.
void SplitRow(std::string_view line, std::vector<std::string>& items);
std::vector<std::string> SplitRow(std::string_view line);
// True when every item of a split row from `from` on is empty: nothing
// follows the line's own items but a spreadsheet's padding.
bool OnlyPaddingFrom(const std::vector<std::string>& items, size_t from);

// Reads the whole file at `path` (ReadFileBytes) and converts it to UTF-8
// (DecodeFileText: from `codePage`, or from UTF-8 after a byte-order mark).
// Returns FileOk or the error number (a folder, a pipe or a device gives
// ErrPathFileAccess, without waiting).
int ReadTextFile(const std::string& path, const std::string& codePage, std::string& utf8);

} // namespace mira
