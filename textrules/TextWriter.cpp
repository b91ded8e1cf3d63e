#include "textrules/TextWriter.h"

#include "textrules/LineText.h"
#include "textrules/NumberForms.h"

namespace mira {

void TextWriter::line(const std::string& text) {
    // A line end inside the text would split the line, and every line after
    // it would be read one place off.
    if (text.find_first_of("\r\n") == std::string::npos)
        text_ += text;
    else
        text_ += OneLine(text);
    text_ += "\r\n";
    ++lines_;
}
void TextWriter::printInt(long long v) { line(PrintForm(v)); }
void TextWriter::printDouble(double v) { line(PrintForm(v)); }
void TextWriter::writeBool(bool b) { line(WriteForm(b)); }
void TextWriter::writeInt(long long v) { line(WriteForm(v)); }

} // namespace mira
