/*
 * Writes and reads the reference and index curve files: a header line naming the kind, then one
 * value a line in exponent form with eight decimals. Writer and reader share the two header tails,
 * so the program recognises its own files and refuses extra lines after their values.
 */
#include "files/DispersionFileFormat.h"

#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {
constexpr int kValueDecimals = 8;
constexpr const char* kReferenceRest = " Ver 3.21 Reference File";
constexpr const char* kIndexRest = " Ver 3.21 Index File";
} // namespace

std::string DispersionHeader(const Edition& ed, bool isRef) {
    return OwnHeader(ed, isRef ? kReferenceRest : kIndexRest);
}

std::string DispersionFileText(const Edition& ed, bool isRef, const ReflSpectrum& curve) {
    TextWriter w;
    w.line(DispersionHeader(ed, isRef));
    for (double v : curve) w.line(ExponentForm(v, kValueDecimals));
    return w.text();
}

int ReadDispersionText(std::string text, const Edition& ed, ReflSpectrum& values) {
    TextReader r(std::move(text));
    std::string header;
    if (!r.readLine(header)) return r.error();
    // Only the other model's header is refused. Any other first line is skipped as a header,
    // whatever it says.
    if (NamesOtherModel(header, ed)) return ErrTypeMismatch;
    // One value a line: a blank line, a padded line or a decimal comma fails
    // where it stands instead of moving every later value.
    ReflSpectrum scratch{};
    for (double& v : scratch)
        if (!r.readNumberLine(v)) return r.error();
    // Under either own header, anything after the last value but blank lines fails. Under a
    // hand-made header, any further lines are left unread.
    if ((IsOwnHeader(header, kReferenceRest) || IsOwnHeader(header, kIndexRest)) && !OnlyBlankLinesLeft(r))
        return ErrSubscriptRange;
    // values is written only here, after every line has passed, so any error return leaves the
    // caller's curve untouched.
    values = scratch;
    return FileOk;
}

bool LoadDispersionFile(Program& p, const std::string& path, ReflSpectrum& values) {
    std::string text;
    if (ReadTextFile(path, p.ed.codePage, text) != FileOk) return false;
    return ReadDispersionText(std::move(text), p.ed, values) == FileOk;
}

int SaveDispersionFile(Program& p, const std::string& path, bool isRef, const ReflSpectrum& curve) {
    return SaveTextFileSafely(path, DispersionFileText(p.ed, isRef, curve), p.ed.codePage);
}

} // namespace mira
