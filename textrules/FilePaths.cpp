/*
 * Reads file headers and handles file names. GetFileVersion and NamesOtherModel search the
 * uppercased first line for "MIRA" and the model's words; FileOfOtherModel reads a file in the
 * edition's code page and applies NamesOtherModel to its header line. DefaultExtension::addTo uses
 * SplitFilePath to look for a dot in the file name only, so a dotted folder does not count.
 * ShortenText counts UTF-8 code points through codePoints, so a multibyte character is never cut.
 */
#include "textrules/FilePaths.h"

#include <cctype>
#include <vector>

#include "editions/Edition.h"
#include "textrules/Ascii.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"

namespace mira {

double GetFileVersion(const std::string& line, const std::string& kind, const std::string& modelWord) {
    const std::string u = UpperAscii(line);
    if (u.find("MIRA") == std::string::npos) return 0;
    // "WINDOWS" is accepted in place of the model word.
    if (u.find(modelWord) == std::string::npos && u.find("WINDOWS") == std::string::npos) return 0;
    if (u.find(UpperAscii(kind)) == std::string::npos) return 0;
    const size_t p = u.find("VER");
    // A line too short to reach the starting position gives 0.
    const size_t from = p == std::string::npos ? 2 : p + 3; // 0-based: third character when there is no "VER"
    if (from >= u.size()) return 0;
    return PlainNumber(u.substr(from));
}

double GetFileVersion(const std::string& line, const std::string& kind, const Edition& ed) {
    return GetFileVersion(line, kind, ed.modelWord);
}

bool NamesOtherModel(const std::string& line, const Edition& ed) {
    // The other model is looked up in the same language.
    const Edition& other = editionFor(ed.lang, ed.model440() ? 380 : 440);
    const std::string u = UpperAscii(line);
    return u.find("MIRA") != std::string::npos && u.find(other.rangeText) != std::string::npos &&
           u.find(ed.modelWord) == std::string::npos;
}

bool FileOfOtherModel(const std::string& path, const Edition& ed) {
    std::string text;
    // A file that cannot be read counts as not the other model's.
    if (ReadTextFile(path, ed.codePage, text) != FileOk) return false;
    TextReader r(std::move(text));
    std::string header;
    bool alone = true;
    return r.readHeaderLine(header, alone) && NamesOtherModel(header, ed);
}

void SplitFilePath(const std::string& path, std::string& folder, std::string& name) {
    std::string s = path;
    // A drive letter ("C:") belongs to the folder; a ':' elsewhere is part of a name.
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s = s.substr(2);
    const size_t sep = s.find_last_of("/\\");
    name = sep == std::string::npos ? s : s.substr(sep + 1);
    // The folder is taken from the original path by length, so a drive cut off before the search
    // stays in it: "C:a.std" -> "C:", "a.std".
    folder = path.substr(0, path.size() - name.size());
}

DefaultExtension::DefaultExtension(std::string extension) : byFilter_{std::move(extension)} {}

DefaultExtension::DefaultExtension(std::vector<std::string> byFilter) : byFilter_(std::move(byFilter)) {}

std::string DefaultExtension::addTo(const std::string& path, int filterIndex) const {
    if (byFilter_.empty()) return path;
    std::string folder, name;
    SplitFilePath(path, folder, name);
    if (name.find('.') != std::string::npos) return path;
    // An index of 0, a negative one or one past the list falls back to the first extension.
    const bool reached = filterIndex >= 1 && size_t(filterIndex) <= byFilter_.size();
    return path + byFilter_[reached ? size_t(filterIndex - 1) : 0];
}

namespace {
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> cps;
    for (size_t i = 0; i < s.size();) {
        const size_t k = Utf8SequenceLength(s, i);
        cps.push_back(s.substr(i, k));
        i += k;
    }
    return cps;
}
} // namespace

void ShortenText(const std::string& text, int width, std::string& result) {
    const auto cps = codePoints(text);
    const int len = static_cast<int>(cps.size());
    if (len <= width) {
        result = text;
        return;
    }
    // Width 10, 20 characters: b = 4, then ". " twice, then the last 4. Width 9: 3.5 rounds to 4,
    // one ". ". Width 0: b is clamped from -1 to 0 and the result is empty.
    long long b = RoundHalfEven((width - 2) / 2.0);
    if (b < 0) b = 0;
    if (b > len) b = len;
    std::string r;
    for (int i = 0; i < b; ++i) r += cps[i];
    for (long long k = 0; k < width - 2 * b; ++k) r += ". ";
    for (int i = len - static_cast<int>(b); i < len; ++i) r += cps[i];
    result = r;
}

} // namespace mira
