#include "display/WaveList.h"

#include "textrules/NumberForms.h"

namespace mira {

namespace {
constexpr double kPageShare = 0.7; // of the paper's height, before a page ends
const std::string kLineEnd = "\r\n";

// Height of a text of lines that each end with CR LF.
double textHeight(const std::string& text, double lineTwips) {
    size_t lines = 0;
    for (size_t at = text.find(kLineEnd); at != std::string::npos; at = text.find(kLineEnd, at + 2)) ++lines;
    return double(lines) * lineTwips;
}
} // namespace

std::string WaveListRow(int i, const Extremum& e) {
    return std::to_string(i + 1) + '\t' + (e.IsPeak ? "P" : "V") + '\t' + FixedForm(e.Wave, 0) + '\t' +
           FixedForm(e.Value, 4);
}

std::vector<std::string> WaveListRows(const ExtremaTable& extrema) {
    std::vector<std::string> rows;
    rows.reserve(extrema.size());
    for (size_t i = 0; i < extrema.size(); ++i) rows.push_back(WaveListRow(int(i), extrema[i]));
    return rows;
}

std::vector<std::string> WaveListPages(const std::vector<std::string>& rows, double lineTwips, double paperTwips) {
    std::vector<std::string> pages;
    std::string text;
    for (const std::string& row : rows) {
        text += row + kLineEnd;
        if (textHeight(text, lineTwips) > kPageShare * paperTwips) {
            pages.push_back(std::move(text));
            text.clear();
        }
        text += kLineEnd;
    }
    // After a page that ended with the last row only its empty line is
    // left: that would be a sheet with nothing on it.
    if (pages.empty() || text != kLineEnd) pages.push_back(std::move(text));
    return pages;
}

void PrintWaveList(PrintJob& job, const std::vector<std::string>& rows, double lineTwips, double paperTwips) {
    const std::vector<std::string> pages = WaveListPages(rows, lineTwips, paperTwips);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) job.NewPage();
        // The job begins no page for an empty text; the empty list still
        // comes out as its page with one empty line.
        job.PrintText(pages[i].empty() ? std::string(" ") : pages[i]);
    }
    job.EndDoc();
}

} // namespace mira
