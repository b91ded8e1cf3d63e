/*
 * Reads values out of decoded UTF-8 text through one cursor: the current line's bounds are found
 * lazily and kept until the reader moves on, and `col_` marks how far into that line reading has
 * gone. Line readers take the rest of the current line, split it with SplitRow and always move to
 * the next line, whatever they find. Item readers take one comma-separated item at a time, and a
 * quoted item may run over several lines. Every failure goes through `fail`, which records the
 * error and returns false, so a caller checks the bool and then reads the recorded error.
 */
#include "textrules/TextReader.h"

#include <algorithm>

#include "disk/Disk.h"
#include "textrules/Ascii.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/NumberReading.h"

namespace mira {

TextReader::TextReader(std::string utf8) : text_(std::move(utf8)) {}

bool TextReader::fail(int err) {
    error_ = err;
    return false;
}

// Bounds are computed once per line: `found_` stays set until nextLine. For "ab\r\ncd" at 0, the
// newline is at 3, so `end_` is 2 (the CR is dropped) and `next_` is 4.
std::string_view TextReader::currentLine() {
    if (!found_) {
        const size_t size = text_.size();
        const size_t nl = text_.find('\n', begin_);
        if (nl == std::string::npos) {
            // The last line: a CR at the very end is the first half of a cut CR LF.
            end_ = text_[size - 1] == '\r' ? size - 1 : size;
            next_ = size;
        } else {
            end_ = nl > begin_ && text_[nl - 1] == '\r' ? nl - 1 : nl;
            next_ = nl + 1;
        }
        found_ = true;
    }
    return std::string_view(text_).substr(begin_, end_ - begin_);
}

std::string_view TextReader::restOfLine() {
    const std::string_view l = currentLine();
    return col_ < l.size() ? l.substr(col_) : std::string_view();
}

// Calls currentLine first so that `next_` is known even when the line was never looked at.
void TextReader::nextLine() {
    currentLine();
    begin_ = next_;
    found_ = false;
    col_ = 0;
    ++line_;
}

bool TextReader::readLine(std::string& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    out.assign(restOfLine());
    nextLine();
    return true;
}

bool TextReader::readItemAcrossLines(std::string& out) {
    std::string_view item;
    if (!readItemViewAcrossLines(item)) return false;
    out.assign(item);
    return true;
}

// The view may point into `text_` or into `quoted_`, so it is only good until the next read that
// refills `quoted_`. After the item, `col_` stands just past its comma, or the reader has moved to
// the next line when there was none.
bool TextReader::readItemViewAcrossLines(std::string_view& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    std::string_view l = currentLine();
    while (col_ < l.size() && IsBlank(l[col_])) ++col_;
    if (col_ >= l.size()) { // nothing before the line end: one empty item
        out = std::string_view();
        nextLine();
        return true;
    }
    // A quoted item ends at the first quote; a doubled quote is not read as one quote here.
    if (l[col_] == '"') {
        ++col_;
        size_t q = l.find('"', col_);
        if (q != std::string_view::npos) {
            out = l.substr(col_, q - col_);
        } else {
            // Over line ends, which stay in the item as CR LF.
            quoted_.assign(l.substr(col_));
            for (;;) {
                nextLine();
                if (atEnd()) { // no closing quote: the item runs to the end of the file
                    out = quoted_;
                    return true;
                }
                quoted_ += "\r\n";
                l = currentLine();
                q = l.find('"');
                if (q != std::string_view::npos) break;
                quoted_.append(l);
            }
            quoted_.append(l.substr(0, q));
            out = quoted_;
        }
        // `l` is now the line holding the closing quote, so `col_` counts within that line.
        col_ = q + 1;
        // After the closing quote: anything up to the separator is dropped.
        const size_t comma = l.find(',', col_);
        if (comma == std::string_view::npos)
            nextLine();
        else
            col_ = comma + 1;
        return true;
    }
    const size_t comma = l.find(',', col_);
    std::string_view item = comma == std::string_view::npos ? l.substr(col_) : l.substr(col_, comma - col_);
    if (comma == std::string_view::npos)
        nextLine();
    else
        col_ = comma + 1;
    // An unquoted item loses its blanks at both ends.
    out = TrimBlanks(item);
    return true;
}

// The line is used up even when it has too few items. SplitRow always gives at least one item, so
// a `need` of 1 never fails here.
bool TextReader::readRow(std::vector<std::string>& items, size_t need) {
    if (atEnd()) return fail(ErrInputPastEnd);
    SplitRow(restOfLine(), items);
    nextLine();
    if (items.size() < need) return fail(ErrInputPastEnd);
    return true;
}

template <typename T> bool TextReader::readOneOnLine(T& out, int (*convert)(const std::string&, T&)) {
    if (!readRow(row_, 1)) return false;
    // Trailing empty items are allowed: "5," reads as 5, but "5,6" is ErrTypeMismatch.
    if (!OnlyPaddingFrom(row_, 1)) return fail(ErrTypeMismatch);
    if (int e = convert(row_[0], out)) return fail(e);
    return true;
}

bool TextReader::readNumberLine(double& out, int (*convert)(const std::string&, double&)) {
    return readOneOnLine<double>(out, convert);
}
bool TextReader::readIntLine(int& out) { return readOneOnLine<int>(out, StrictInt); }
bool TextReader::readBoolLine(bool& out) { return readOneOnLine<bool>(out, StrictBool); }

bool TextReader::readHeaderLine(std::string& header, bool& alone) {
    if (!readRow(row_, 1)) return false;
    header = row_[0];
    alone = OnlyPaddingFrom(row_, 1);
    return true;
}

// Items past the span's size must be empty. For a span of 3, "1,2" ends with ErrInputPastEnd and
// "1,2,3,4" with ErrTypeMismatch.
bool TextReader::readNumberRow(std::span<double> out) {
    if (!readRow(row_, 1)) return false;
    if (!OnlyPaddingFrom(row_, out.size())) return fail(ErrTypeMismatch);
    // Item by item, as far as the line goes: a blank line is an empty item,
    // which is no number, and a line cut short ends before its last item.
    std::vector<double> values(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (i >= row_.size()) return fail(ErrInputPastEnd);
        if (int e = StrictDouble(row_[i], values[i])) return fail(e);
    }
    // Values are staged first, so `out` is left unchanged when any item fails.
    std::copy(values.begin(), values.end(), out.begin());
    return true;
}

template <typename T> bool TextReader::readConverted(T& out, int (*convert)(const std::string&, T&)) {
    if (!readItemAcrossLines(item_)) return false;
    if (int e = convert(item_, out)) return fail(e);
    return true;
}

bool TextReader::readDoubleAcrossLines(double& out) { return readConverted<double>(out, StrictDouble); }
bool TextReader::readIntAcrossLines(int& out) { return readConverted<int>(out, StrictInt); }
bool TextReader::readBoolAcrossLines(bool& out) { return readConverted<bool>(out, StrictBool); }

// Reuses the strings already in `items` and trims the vector to the count at the end. A doubled
// quote inside quotes gives one quote. For ` 1, "a""b" x ,` the result is "1", `a"b` and "", so a
// trailing comma adds an empty item.
void SplitRow(std::string_view line, std::vector<std::string>& items) {
    const size_t n = line.size();
    size_t count = 0;
    size_t i = 0;
    for (;;) {
        // The vector only grows when it has no spare string left for this item.
        if (items.size() == count) items.emplace_back();
        std::string& item = items[count++];
        item.clear();
        while (i < n && IsBlank(line[i])) ++i;
        size_t comma;
        if (i < n && line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        item += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += line[i];
            }
            comma = line.find(',', i); // anything between the closing quote and the comma is dropped
        } else {
            comma = line.find(',', i);
            std::string_view plain = line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
            item.assign(TrimBlanks(plain));
        }
        if (comma == std::string_view::npos) break;
        i = comma + 1;
    }
    items.resize(count);
}

std::vector<std::string> SplitRow(std::string_view line) {
    std::vector<std::string> items;
    SplitRow(line, items);
    return items;
}

// True when every item from `from` on is empty. When `from` is at or past the end of the vector,
// this is true as well.
bool OnlyPaddingFrom(const std::vector<std::string>& items, size_t from) {
    for (size_t i = from; i < items.size(); ++i)
        if (!items[i].empty()) return false;
    return true;
}

int ReadTextFile(const std::string& path, const std::string& codePage, std::string& utf8) {
    std::string bytes;
    if (int err = ReadFileBytes(path, bytes)) return err;
    // The bytes are turned into UTF-8 only after the whole file has been read without error.
    utf8 = DecodeFileText(std::move(bytes), codePage);
    return FileOk;
}

} // namespace mira
