/*
 * Turns a dispersion record into a curve and applies the configuration's two records to the
 * program's curves. GetBunsanArray computes into a scratch array and copies it to the caller's
 * result only at its end, so every failure leaves that curve as it was. The board kind goes
 * through LoadBoardIndexFile, which reads a data file's first set as reflectance and converts it
 * to index. ApplyDispersionSettings computes the reference first (as reflectance), then the film
 * (as index), and shows each failure through showCurveError, worded by who applies.
 */
#include "files/DispersionCurves.h"

#include "editions/BunsanTexts.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "files/DataFileFormat.h"
#include "files/DispersionFileFormat.h"
#include "measure/Bunsan.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/TextReader.h"

namespace mira {

int GetBunsanArray(Program& p, bool asReflectance, const DispersionRecord& setting, ReflSpectrum& result) {
    const int start = p.m.startWave();
    ReflSpectrum scratch{};
    switch (setting.Kind) {
    case KindFixed:
        // A fixed value is taken as it stands: a reflectance for the reference, an index for the film.
        scratch.fill(setting.FixedValue);
        break;
    case KindSchott:
    case KindSellmeier: {
        const bool ok = setting.Kind == KindSchott
                            ? SchottIndex(start, setting.Schott, scratch)
                            : SellmeierIndex(start, setting.SellmeierA, setting.SellmeierB, scratch);
        if (!ok) return DispersionFormulaFailed;
        // Only the formula kinds are converted to reflectance. The file kind returns the file's
        // values as they stand, and the board kind always returns an index, whatever asReflectance
        // asks.
        if (asReflectance && !IndexToReflectance(scratch, scratch)) return DispersionFormulaFailed;
        break;
    }
    case KindFile:
        if (!LoadDispersionFile(p, setting.DispersionPath, scratch)) return DispersionFileNotLoaded;
        break;
    case KindBoard:
        if (!LoadBoardIndexFile(p, setting.BoardDataPath, scratch)) return DispersionBoardNotLoaded;
        break;
    default: {
        // Only a hand-edited configuration gets here; the caller's curve stays as it was.
        const BunsanTexts& t = bunsanTexts(p.ed);
        p.msg.MsgCall(t.badKind, MsgOk, t.title);
        return DispersionFormulaFailed;
    }
    }
    result = scratch;
    return DispersionOk;
}

bool LoadBoardIndexFile(Program& p, const std::string& path, ReflSpectrum& values) {
    std::string text;
    if (ReadTextFile(path, p.ed.codePage, text) != FileOk) return false;
    std::string header;
    if (!TextReader(text).readLine(header)) return false;
    // A header whose DAT version reads below 1 is the one failure shown to the operator. A file
    // that cannot be read, or whose first set does not parse, answers false without a message.
    if (GetFileVersion(header, "DAT", p.ed) < 1) {
        const BunsanTexts& t = bunsanTexts(p.ed);
        p.msg.MsgCall(t.boardFileHeader, MsgOk, t.title);
        return false;
    }
    ReflSpectrum refl{};
    // The whole text is parsed again from its start. The layout follows the path's name, and the
    // other layout is tried when that one does not read.
    if (!ReadFirstDataSet(text, path, p.ed, refl)) return false;
    return ReflectanceToIndex(refl, values);
}

namespace {
void showCurveError(Program& p, int status, bool film, ApplyFrom from) {
    const ConfigTexts& t = configTexts(p.ed);
    const bool named = from == ApplyFrom::OpenConfig;
    const std::string prefix = named ? (film ? t.index : t.reference) : "";
    std::string text = t.otherCurveError;
    // An opened configuration prefixes the curve's name; start-up shows the bare text. The board
    // text is used only for the film, so a board status on the reference falls back to
    // otherCurveError, as any unknown status does.
    if (status == DispersionFormulaFailed) text = prefix + t.curveFailed;
    else if (status == DispersionFileNotLoaded) text = prefix + t.indexFileNotLoaded;
    else if (status == DispersionBoardNotLoaded && film) text = t.boardNotLoaded;
    if (named)
        p.msg.MsgCall(text, MsgOk, t.curveTitle);
    else
        p.msg.MsgCall(text, kStyleError, commonTexts(p.ed).errorTitle);
}
} // namespace

void ApplyDispersionSettings(Program& p, ApplyFrom from) {
    ReflSpectrum curve{};
    int status = GetBunsanArray(p, true, p.m.Config.RefDispersion, curve);
    if (status == DispersionOk) p.m.ReferenceReflectance = curve;
    else showCurveError(p, status, false, from);

    curve.fill(0);
    status = GetBunsanArray(p, false, p.m.Config.FilmDispersion, curve);
    if (status == DispersionOk) p.m.FilmIndex = curve;
    else showCurveError(p, status, true, from);
    // At start-up BoardIndex takes FilmIndex even when the film failed, and then holds FilmIndex's
    // earlier values. From an opened configuration it is copied only after a successful
    // computation.
    if (p.m.Config.FilmDispersion.Kind == KindBoard && (status == DispersionOk || from == ApplyFrom::StartUp))
        p.m.BoardIndex = p.m.FilmIndex;
}

} // namespace mira
