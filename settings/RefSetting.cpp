/*
 * Moves the reference or film dispersion setting between the configuration and the dialog's text
 * form, builds and checks its curve, runs its file commands and applies the result to the model.
 * RefSetFormFromConfig fills the form, and CollectDispersionRecord and StoreRefSetForm turn it
 * back into records. BuildRefSetCurve checks the form before GetBunsanArray and maps that call's
 * status onto RefSetFault, which RefSetFaultMessage turns into text. The load and save commands
 * check the path before touching any file. The After functions take p.m.RefSetCurve into the
 * model.
 */
#include "settings/RefSetting.h"

#include "editions/BunsanTexts.h"
#include "editions/CommonTexts.h"
#include "editions/RefSetDlgTexts.h"
#include "files/DispersionCurves.h"
#include "measure/FileMessages.h"
#include "measure/SaveAs.h"
#include "measure/Thickness.h"
#include "settings/DialogNumbers.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace {
// These decimal counts serve both the load and the reformatting of a box, so both show the same
// pattern.
constexpr int kFixedDecimals = 6;
constexpr int kCoefficientDecimals = 8;

const DispersionRecord& modeRecord(const ConfigRecord& c, bool isRef) {
    return isRef ? c.RefDispersion : c.FilmDispersion;
}
} // namespace

// The board path and the thickness fields are filled only in film mode; in reference mode they
// keep the form's defaults.
RefSetForm RefSetFormFromConfig(const ConfigRecord& c, bool isRef) {
    RefSetForm f;
    f.isRef = isRef;
    const DispersionRecord& r = modeRecord(c, isRef);
    f.kind = r.Kind;
    f.fixedText = FixedForm(r.FixedValue, kFixedDecimals);
    for (size_t i = 0; i < 6; ++i) f.schottText[i] = ExponentForm(r.Schott[i], kCoefficientDecimals);
    for (size_t i = 0; i < 3; ++i) {
        f.sellmeierAText[i] = ExponentForm(r.SellmeierA[i], kCoefficientDecimals);
        f.sellmeierBText[i] = ExponentForm(r.SellmeierB[i], kCoefficientDecimals);
    }
    f.dispersionPath = r.DispersionPath;
    if (!isRef) {
        f.boardPath = r.BoardDataPath;
        f.thickEnabled = c.ThickEnabled;
        f.thickType = c.ThickType;
        f.thickUnit = c.ThickUnit;
    }
    return f;
}

// Every coefficient set is taken whatever kind is selected, so the numbers of unselected options
// are stored as well.
DispersionRecord CollectDispersionRecord(const RefSetForm& f) {
    DispersionRecord r;
    r.Kind = f.kind;
    r.FixedValue = PlainNumber(f.fixedText);
    for (size_t i = 0; i < 6; ++i) r.Schott[i] = PlainNumber(f.schottText[i]);
    for (size_t i = 0; i < 3; ++i) {
        r.SellmeierA[i] = PlainNumber(f.sellmeierAText[i]);
        r.SellmeierB[i] = PlainNumber(f.sellmeierBText[i]);
    }
    r.DispersionPath = f.dispersionPath;
    r.BoardDataPath = f.boardPath;
    return r;
}

void StoreRefSetForm(const RefSetForm& f, ConfigRecord& c) {
    DispersionRecord r = CollectDispersionRecord(f);
    // In reference mode the form's boardPath is ignored and the record keeps its stored board
    // path.
    if (f.isRef) {
        r.BoardDataPath = c.RefDispersion.BoardDataPath;
        c.RefDispersion = r;
        return;
    }
    c.ThickEnabled = f.thickEnabled;
    c.ThickType = f.thickType;
    // Any unit other than physical is stored as optical, so the stored unit is always one of those
    // two.
    c.ThickUnit = f.thickUnit == ThickUnitPhysical ? ThickUnitPhysical : ThickUnitOptical;
    c.FilmDispersion = r;
}

// Text that BoxNumber refuses, such as an empty box or "1.2x", comes back unchanged.
std::string ReformatFixedText(const std::string& text) {
    double v = 0;
    return BoxNumber(text, v) ? FixedForm(v, kFixedDecimals) : text;
}

std::string ReformatCoefficientText(const std::string& text) {
    double v = 0;
    return BoxNumber(text, v) ? ExponentForm(v, kCoefficientDecimals) : text;
}

bool DispersionKeyAllowed(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U'E' || c == U'e' || c == U'+' || c == U'-' || c == U'\b';
}

// The range message is the only one that uses MsgOk and the dialog's own title, and its text
// depends on the mode. The warnings take bunsanTexts' title. None and Silent give an empty
// SettingMessage, which means no message.
SettingMessage RefSetFaultMessage(const Edition& ed, RefSetFault fault, bool isRef) {
    const RefSetDlgTexts& t = refSetDlgTexts(ed);
    const char* mira = bunsanTexts(ed).title;
    switch (fault) {
    case RefSetFault::FixedOutOfRange:
        return {isRef ? t.fixedReflRange : t.fixedIndexRange, MsgOk, t.enterSettingTitle};
    case RefSetFault::TypeCWithBoard: return {t.typeCWithBoard, kStyleWarning, mira};
    case RefSetFault::FormulaFailed: return {dispersionStatusText(ed, DispersionFormulaFailed), kStyleWarning, mira};
    case RefSetFault::FileNotLoaded: return {dispersionStatusText(ed, DispersionFileNotLoaded), kStyleWarning, mira};
    case RefSetFault::BoardNotLoaded: return {dispersionStatusText(ed, DispersionBoardNotLoaded), kStyleWarning, mira};
    case RefSetFault::None:
    case RefSetFault::Silent: break;
    }
    return {};
}

// A NaN fails both comparisons, so an unreadable box is out of range.
bool FixedValueInRange(bool isRef, double v) { return v >= 0.1 && v <= (isRef ? 110.0 : 10.0); }

// Any kind other than fixed passes, whatever the fixed box holds.
RefSetFault CheckFixedValue(const RefSetForm& f) {
    if (f.kind != KindFixed) return RefSetFault::None;
    return FixedValueInRange(f.isRef, PlainNumber(f.fixedText)) ? RefSetFault::None : RefSetFault::FixedOutOfRange;
}

RefSetFault BuildRefSetCurve(Program& p, const RefSetForm& f, ReflSpectrum& curve) {
    const DispersionRecord r = CollectDispersionRecord(f);
    // Checked here and not only when the page is left, so a value outside
    // the range is never applied nor saved.
    if (RefSetFault fault = CheckFixedValue(f); fault != RefSetFault::None) return fault;
    // This rule applies only in film mode, with Type C and the board kind together.
    if (!f.isRef && f.thickType == ThickTypeC && f.kind == KindBoard) return RefSetFault::TypeCWithBoard;
    switch (GetBunsanArray(p, f.isRef, r, curve)) {
    case DispersionOk: return RefSetFault::None;
    case DispersionFormulaFailed: return RefSetFault::FormulaFailed;
    case DispersionFileNotLoaded: return RefSetFault::FileNotLoaded;
    case DispersionBoardNotLoaded: return RefSetFault::BoardNotLoaded;
    // Any status not listed is refused without a message.
    default: return RefSetFault::Silent;
    }
}

namespace {
// The file message of a refused path: the dialog's failure text as its action.
bool recordable(Program& p, const char* action, const std::string& path) {
    return CheckRecordablePath(p.msg, p.ed, action, refSetDlgTexts(p.ed).fileLabel, path);
}

void showFailure(Program& p, const char* text) { p.msg.MsgCall(text, kStyleError, commonTexts(p.ed).errorTitle); }
} // namespace

// The same text serves as the action of a refused path and as the message of a failed read.
bool LoadDispersionFileAt(Program& p, bool isRef, const std::string& path, ReflSpectrum& curve) {
    const RefSetDlgTexts& t = refSetDlgTexts(p.ed);
    const char* failed = isRef ? t.loadRefError : t.loadIndexError;
    if (!recordable(p, failed, path)) return false;
    if (LoadDispersionFile(p, path, curve)) return true;
    showFailure(p, failed);
    return false;
}

// The board file shares the index file's error text.
bool LoadBoardDataFileAt(Program& p, const std::string& path, ReflSpectrum& curve) {
    const RefSetDlgTexts& t = refSetDlgTexts(p.ed);
    if (!recordable(p, t.loadIndexError, path)) return false;
    if (LoadBoardIndexFile(p, path, curve)) return true;
    showFailure(p, t.loadIndexError);
    return false;
}

// The dialog lists the mode's filter followed by all files, starts at filter index 1 and adds no
// default extension. It starts at the path recorded in Config, not the form's label.
FileDialogRequest DispersionSaveRequest(const Program& p, bool isRef) {
    const RefSetDlgTexts& t = refSetDlgTexts(p.ed);
    FileDialogRequest req = SaveDialogRequest(std::string(isRef ? t.refFilter : t.indFilter) + t.allFilter, 1,
                                              DefaultExtension::None());
    req.fileName = (isRef ? p.m.Config.RefDispersion : p.m.Config.FilmDispersion).DispersionPath;
    return req;
}

bool SaveDispersionFileAt(Program& p, bool isRef, const std::string& path, const ReflSpectrum& curve) {
    const RefSetDlgTexts& t = refSetDlgTexts(p.ed);
    const char* failed = isRef ? t.createRefError : t.createIndexError;
    SaveSteps s;
    s.recordAction = failed;
    s.recordKind = t.fileLabel;
    s.question = t.fileExists;
    // The callback writes at the name it is given. A failed write shows the create-error message
    // there, and only SaveOutcome::Saved counts as success.
    s.save = [&](const std::string& at) {
        if (SaveDispersionFile(p, at, isRef, curve) == FileOk) return true;
        showFailure(p, failed);
        return false;
    };
    return SaveUnderChosenName(p, ChosenName(DispersionSaveRequest(p, isRef), path), s) == SaveOutcome::Saved;
}

// The view is redrawn on cancel as well.
void AfterReferenceSetting(Program& p, bool ok) {
    if (ok) p.m.ReferenceReflectance = p.m.RefSetCurve;
    p.view().Diverge();
}

void AfterThicknessSetting(Program& p, bool ok) {
    if (!ok) return;
    // The kind is read from Config, so the form must already have been stored on OK for the curve
    // to go into the right field.
    if (p.m.Config.FilmDispersion.Kind == KindBoard)
        p.m.BoardIndex = p.m.RefSetCurve;
    else
        p.m.FilmIndex = p.m.RefSetCurve;
    p.m.ThicknessData = 0;
    p.view().ShowThicknessControls(p.m.Config.ThickEnabled);
    if (p.m.Config.ThickEnabled) ResetThicknessLabels(p);
}

} // namespace mira
