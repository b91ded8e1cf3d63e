#pragma once
// Writing a file's text: lines collected in UTF-8, each ended with CR LF, the
// last one too.
//
// Typical writer:
//     TextWriter w;
//     w.line("MIRA-LX 380-780 Ver 3.21 Environment File");
//     w.printInt(5);          // " 5 "
//     w.writeBool(true);      // "#TRUE#"
//     if (int err = SaveTextFileSafely(path, w.text(), p.ed.codePage)) { ...report err... }
#include <string>

namespace mira {

class TextWriter {
public:
    void line(const std::string& text);      // plain text line ("" = empty line); a line end in it becomes a blank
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

} // namespace mira
