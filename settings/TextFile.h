#pragma once
// Text-file rules shared by every settings and data file of the program.
//
// Files on disk are in the edition's code page (Edition::codePage: "CP1252"
// for the English editions, "CP932" for the Japanese ones); inside the
// program all text is UTF-8. Every line ends with CR LF, the last one too.
// Nothing here depends on the process locale: numbers go through
// std::to_chars / std::from_chars only.
//
// Typical reader:
//     std::string text;
//     if (int err = ReadTextFile(path, p.ed.codePage, text)) { ...report err... }
//     TextReader r(text);
//     std::string header; int mode; bool flag; std::string path2;
//     if (!r.readItem(header) || !r.readInt(mode) || !r.readBool(flag) || !r.readLine(path2))
//         ...report r.error()...
//
// Typical writer:
//     TextWriter w;
//     w.line("MIRA-LX 380-780 Ver 3.21 Environment File");
//     w.printInt(5);          // " 5 "
//     w.writeBool(true);      // "#TRUE#"
//     if (int err = SaveTextFileAtomic(path, w.text(), p.ed.codePage)) { ...report err... }
//
// Error numbers (FileError) are the ones shown in the "(n)" of file messages.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mira {

class OriginalMsgFrm;
struct Edition;

// ---------------------------------------------------------------------------
// Error numbers of file operations, one per kind of failure.
enum FileError : int {
    FileOk = 0,
    ErrOverflow = 6,          // a number too large for its field
    ErrSubscriptRange = 9,    // a count larger than the table that holds the items
    ErrTypeMismatch = 13,     // an item that does not convert to its number
    ErrBadFileName = 52,      // empty or malformed name
    ErrFileNotFound = 53,     // no such file (reading)
    ErrDeviceIO = 57,         // read/write failed at the device
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,     // a read past the last item/line of the file
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,   // a folder where a file was expected, and other access failures
    ErrPathNotFound = 76,     // the folder of the file does not exist
    ErrBadValue = 380,        // a value that is out of range for its setting ("Invalid property value")
};

// The platform's short description of an error number ("File not found").
std::string ErrorDescription(int err);

// ---------------------------------------------------------------------------
// Code page conversion (glibc iconv). `codePage` is an iconv name such as
// "CP1252" or "CP932". Bytes that cannot be converted become '?' (to the code
// page) or U+FFFD (to UTF-8); the conversion itself never fails. The five
// bytes CP1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does, so that they survive
// a read and a write.
std::string ToUtf8(const std::string& bytes, const std::string& codePage);
// True when every byte is ASCII: such text is the same in UTF-8 and in every
// code page the program writes.
bool IsAscii(std::string_view s);
std::string FromUtf8(const std::string& utf8, const std::string& codePage);
// True when `utf8` survives the way to `codePage` and back unchanged, so that
// a file in that code page can record it (a path with "Ω" does not fit CP1252).
bool FitsCodePage(const std::string& utf8, const std::string& codePage);

// ---------------------------------------------------------------------------
// Value forms.

// General number form: at most 15 significant digits (rounded from the
// shortest round-trip decimal of the value), no trailing zeros, no point for
// a whole number, no "0" before the point below 1 (".5", "-.0091988101"),
// exponent form "2.8558727E-05" / "1E+15" for magnitudes below 1E-4 or from
// 1E+15 upwards. No blanks. -0 gives "0".
std::string GeneralForm(double v);

// Number text: the general form with a leading blank for a value >= 0
// (" 380", " .5", "-.5"). Integers the same way (" 15", "-1").
std::string NumberText(double v);
std::string NumberText(long long v);
inline std::string NumberText(int v) { return NumberText(static_cast<long long>(v)); }
inline std::string NumberText(long v) { return NumberText(static_cast<long long>(v)); }
// The number text of a Boolean: "True" / "False".
std::string BoolText(bool b);

// Print form of a number alone on a line: number text plus one trailing
// blank (" 5 ", "-1 ", " 2.2702566 ").
std::string PrintForm(double v);
std::string PrintForm(long long v);
inline std::string PrintForm(int v) { return PrintForm(static_cast<long long>(v)); }
inline std::string PrintForm(long v) { return PrintForm(static_cast<long long>(v)); }

// Write form of the delimited write: "#TRUE#"/"#FALSE#"; integers bare ("0", "-1").
std::string WriteForm(bool b);
std::string WriteForm(long long v);
inline std::string WriteForm(int v) { return WriteForm(static_cast<long long>(v)); }

// Data-value form: the value at 15 significant digits, written with exactly
// 15 digits after the point: 45.123 -> "45.123000000000000",
// 0 -> "0.000000000000000", -0.5 -> "-0.500000000000000".
std::string DataValueForm(double v);
// The same appended to `out` (no string of its own for every value).
void AppendDataValueForm(std::string& out, double v);
// True when the data-value form of v holds a digit other than 0, that is when
// v survives a save: a value below the form's last digit (|v| below about
// 5E-16) is written as zero.
bool ShowsInDataValueForm(double v);

// Fixed form with `decimals` digits after the point and a "0" before it
// (pattern "0.000" with that many zeros), from the 15-digit value, rounding
// half away from zero. DataValueForm(v) == FixedForm(v, 15).
std::string FixedForm(double v, int decimals);
void AppendFixedForm(std::string& out, double v, int decimals);

// Exponent form with one digit before the point and `decimals` after it,
// "E", the exponent's sign and at least two exponent digits (pattern
// "0.00000000E+00" for 8 decimals), from the 15-digit value, rounding half
// away from zero: 4.437099328 -> "4.43709933E+00", -1.2566486e-6 ->
// "-1.25664860E-06", 0 -> "0.00000000E+00".
std::string ExponentForm(double v, int decimals);

// Date text: one fixed, locale-independent form that DateFromText reads back
// to the second. Dates are days since 1899-12-30 with the time as fraction.
// "2024/03/07 14:05:09"; no time part -> "2024/03/07"; no date part (|v| < 1)
// -> the time only, "0:00:00" for 0.
std::string DateText(double v);
// Reads a date text of DateText and the general date forms other regional
// settings write: a date, a time or both, the date year first
// ("2023/03/15", "2023-03-15"), day first with dots ("15.03.2023") or month
// first with slashes or dashes ("3/15/2023", taken as day first when only
// that reading is a date: "15/03/2023"); the time on the 24-hour clock or
// with AM/PM ("3/15/2023 12:00:00 PM"). A two-digit year is 1930..2029.
// False for anything else; `v` is then untouched.
bool DateFromText(const std::string& text, double& v);

// ---------------------------------------------------------------------------
// Text-to-number conversions.

// Plain (lenient) conversion: blanks anywhere are skipped, the decimal number
// at the start is read as far as it goes ("." decimal point, optional
// exponent E or D), anything after it is ignored; no number gives 0.
// "  12.5abc" -> 12.5, "abc" -> 0, " - 3" -> -3, "1 2" -> 12.
double PlainNumber(std::string_view text);

// Strict conversions of one item: leading and trailing blanks are ignored,
// the rest must be one whole number (an empty item reads as 0). Integers are
// rounded half to even and must fit [lo, hi]. They return FileOk,
// ErrTypeMismatch or ErrOverflow and leave `out` untouched on failure.
int StrictDouble(const std::string& text, double& out);
int StrictInt(const std::string& text, long long lo, long long hi, long long& out);
int StrictInt(const std::string& text, int& out);          // 16-bit Integer range
int StrictLong(const std::string& text, long& out);        // 32-bit Long range
// "#TRUE#", "#FALSE#", "True", "False" (any case) or a number (0 = False).
int StrictBool(const std::string& text, bool& out);

// Round half to even (the rounding of a Double to an Integer).
long long RoundHalfEven(double v);

// ---------------------------------------------------------------------------
// Reading: a file's text split into lines, with one position shared by line
// reading and item reading.
class TextReader {
public:
    // `utf8` is the whole file (already converted to UTF-8). Lines end with
    // CR LF (a lone LF is accepted too); a final line end adds no empty line.
    // The reader keeps its own copy of the text: pass it with std::move when
    // the caller no longer needs it.
    explicit TextReader(std::string utf8);

    // The rest of the current line without its line end; moves to the next
    // line. False (error ErrInputPastEnd) past the last line.
    bool readLine(std::string& out);

    // The next item wherever it is: items are separated by commas and line
    // ends; leading blanks are skipped; an empty line is one empty item; an
    // item beginning with '"' runs to the next '"' (across line ends, which
    // then stay in the item as CR LF) and the quotes are dropped; other items
    // run to the next comma or line end, trailing blanks dropped.
    // False (ErrInputPastEnd) when no item is left.
    bool readItem(std::string& out);
    // The same item without a copy: `out` stays valid until the next read or
    // until the reader goes.
    bool readItemView(std::string_view& out);

    // Items converted strictly (see Strict*). On failure the error is set and
    // `out` is untouched.
    bool readDouble(double& out);
    bool readInt(int& out);   // 16-bit range
    bool readLong(long& out); // 32-bit range
    bool readBool(bool& out);

    // True when no line is left to read.
    bool atEnd() const;
    // The error number of the last failed read (0 when none failed).
    int error() const { return error_; }
    // 1-based number of the line the position is on (for diagnostics).
    int lineNumber() const { return static_cast<int>(line_) + 1; }

private:
    // Where a line lies in text_, without its line end.
    struct LineSpan {
        size_t begin;
        size_t end;
    };
    bool fail(int err);
    std::string_view lineAt(size_t i) const {
        return std::string_view(text_).substr(lines_[i].begin, lines_[i].end - lines_[i].begin);
    }
    void nextLine() {
        ++line_;
        col_ = 0;
    }
    std::string text_;
    std::vector<LineSpan> lines_;
    std::string item_;   // scratch item of the number reads
    std::string quoted_; // a quoted item that runs over line ends
    size_t line_ = 0;
    size_t col_ = 0;
    int error_ = 0;
};

// Reads the whole file at `path` and converts it from `codePage` to UTF-8.
// Returns FileOk or the error number (a folder gives ErrPathFileAccess).
int ReadTextFile(const std::string& path, const std::string& codePage, std::string& utf8);

// ---------------------------------------------------------------------------
// Writing: lines collected in UTF-8, each ended with CR LF.
class TextWriter {
public:
    void line(const std::string& text);      // plain text line ("" = empty line)
    void printInt(long long v);              // " 5 "
    void printDouble(double v);              // " 2.2702566 "
    void writeBool(bool b);                  // "#TRUE#"
    void writeInt(long long v);              // "0"
    const std::string& text() const { return text_; }
    int lineCount() const { return lines_; }

private:
    std::string text_;
    int lines_ = 0;
};

// Saves `utf8` converted to `codePage` at `path` without ever leaving a
// half-written file there: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`.
// On failure the temporary file is removed and an existing file at `path` is
// untouched. A symbolic link at `path` is followed (its target is replaced).
// Where no temporary file can be made beside an existing, writable file (a
// folder the user may write files in but not create them), the file itself
// is rewritten in place; only then can a failed write leave it damaged.
// Returns FileOk or the error number.
int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage);
// The same for bytes that are already in their final encoding.
int SaveBytesAtomic(const std::string& path, const std::string& bytes);

// ---------------------------------------------------------------------------
// File helpers.

// The format version stated by a file's first line, or 0 when the line is not
// a header of this model (`modelWord` "380" or "440", Edition::modelWord) and
// of this `kind` ("ENV", "DAT", "ADD", "STA").
double GetFileVersion(const std::string& line, const std::string& kind, const std::string& modelWord);
double GetFileVersion(const std::string& line, const std::string& kind, const Edition& ed);

// True when `path` names a file that can be opened for reading; False for a
// folder, an empty path, a missing or unreadable file.
bool FileExists(const std::string& path);

// Splits a path into its folder (with the trailing separator) and file name.
// Both '/' and '\' separate folders; a leading drive "C:" belongs to the
// folder. "/data/std/a.std" -> "/data/std/", "a.std"; "a.std" -> "", "a.std";
// "C:a.std" -> "C:", "a.std"; "/data/" -> "/data/", "".
void SplitFilePath(const std::string& path, std::string& folder, std::string& name);

// `text` itself when it has at most `width` characters (UTF-8 code points);
// else its first b and last b characters around ". " repeated width - 2b
// times, b = (width - 2) / 2 rounded half to even (never below 0).
void ShortenText(const std::string& text, int width, std::string& result);

// ---------------------------------------------------------------------------
// File failure messages.

// action "(" NumberText(err) ")" CR CR kindName ":" path [CR CR remark]
// e.g. "An error occurred while loading the data file( 53)\r\rData filename:/x/a.csv"
std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark = "");
// Shows it with style 16 and the edition's error title.
void ShowFileError(OriginalMsgFrm& msg, const Edition& ed, const std::string& action, int err,
                   const std::string& kindName, const std::string& path, const std::string& remark = "");
// A path that one of the program's files is going to record (ConfigPath in
// the startup file; standard, index and board-data paths in the
// configuration file) must fit the edition's code page, or that file would
// hold '?' in place of its other characters and lose the file. True when it
// fits; otherwise shows the file message of `action` with ErrBadFileName and
// the reason, and returns false.
bool CheckRecordablePath(OriginalMsgFrm& msg, const Edition& ed, const std::string& action,
                         const std::string& kindName, const std::string& path);
// A failure outside the file routines: ErrorDescription(err) "(" NumberText(err) ")",
// style 16, error title.
void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err);

} // namespace mira
