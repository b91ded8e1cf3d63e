#include "textrules/TextWriter.h"

#include "textrules/NumberForms.h"

namespace mira {

void TextWriter::line(const std::string& text) {
    text_ += text;
    text_ += "\r\n";
    ++lines_;
}
void TextWriter::printInt(long long v) { line(PrintForm(v)); }
void TextWriter::printDouble(double v) { line(PrintForm(v)); }
void TextWriter::writeBool(bool b) { line(WriteForm(b)); }
void TextWriter::writeInt(long long v) { line(WriteForm(v)); }

} // namespace mira
