/*
 * Converts between the standard records and the dialog's text boxes, and runs OK's checks.
 * StandardFormFromRecords fills the form. CheckedStandardCandidate runs BuildStandardCandidate
 * (boxes read through BoxReader), then CheckStandardRules, then SortConditions, in that order;
 * only a candidate that passes all three is put in force by TakeOverStandard. SaveStandardAs and
 * LoadStandardFrom reach the files through a StandardFileAccess, so the reader and writer can be
 * replaced. AfterStandardSetting then refreshes the main window from the standard in force.
 */
#include "settings/StandardSetting.h"

#include "editions/CommonTexts.h"
#include "editions/StandardFrmTexts.h"
#include "editions/StandardTexts.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/SaveAs.h"
#include "measure/Slots.h"
#include "settings/DialogNumbers.h"
#include "settings/StandardFile.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace {

// BandForm's order is use, min, max, so the record's Min fills the first box although the file
// stores Max first.
BandForm bandForm(const JudgeRange& r) { return {r.Use, BoxText(r.Min), BoxText(r.Max)}; }

// Reads the boxes in the dialog's order and remembers the first one that
// holds no number.
class BoxReader {
public:
    // Reading goes on after a failure, so the rest of the candidate is still filled; only the
    // first failing box is kept.
    void number(const std::string& text, double& v, StandardBox box) {
        if (!BoxNumber(text, v)) failed(box);
    }
    void wave(const std::string& text, int& v, int condition) {
        double any = 0;
        // The wavelength must pass both BoxNumber and StrictInt; `any` serves only the first test.
        if (!BoxNumber(text, any) || StrictInt(text, v) != FileOk) failed({StandardBox::Wave, condition});
    }
    // Use is copied from the check box, and both boxes are read whatever it says.
    void band(const BandForm& f, JudgeRange& r, StandardBox::Field min, StandardBox::Field max) {
        r.Use = f.use;
        number(f.min, r.Min, {min});
        number(f.max, r.Max, {max});
    }
    const StandardBox& first() const { return first_; }

private:
    void failed(StandardBox box) {
        // first_ starts as None, so only the earliest failure is recorded; later calls see a field
        // already set.
        if (first_.field == StandardBox::None) first_ = box;
    }
    StandardBox first_;
};

bool bothNonNegative(const JudgeRange& r) { return r.Max >= 0 && r.Min >= 0; }

} // namespace

StandardForm StandardFormFromRecords(const Edition& ed, const StandardRecord& s, const StandardLine& chroma,
                                     const StandardLine& hue) {
    StandardForm f;
    f.refUse = s.RefUse;
    // Elements 1..10 only; element 0 of every array stays at its default.
    for (int i = 1; i <= 10; ++i) {
        f.condUse[i] = s.Cond[i].Use;
        f.wave[i] = BoxText(s.Wave[i]);
        f.min[i] = BoxText(s.Cond[i].Min);
        f.max[i] = BoxText(s.Cond[i].Max);
    }
    f.average = bandForm(s.Average);
    // The wavelength band is built field by field because its record is a WaveJudge, not a
    // JudgeRange.
    f.wavelength = {s.Wavelength.Use, BoxText(s.Wavelength.Min), BoxText(s.Wavelength.Max)};
    f.peak = s.Wavelength.IsPeak != 0;
    // Without colour, the chroma, hue and luminous forms and both lines keep their defaults:
    // unticked boxes and empty texts.
    if (ed.hasColour) {
        f.chroma = bandForm(s.Chroma);
        f.hue = bandForm(s.Hue);
        f.luminous = bandForm(s.Luminous);
        f.chromaShow = chroma.Show;
        f.chromaValue = BoxText(chroma.Value);
        f.hueShow = hue.Show;
        f.hueValue = BoxText(hue.Value);
    }
    return f;
}

bool BuildStandardCandidate(const Edition& ed, const StandardForm& f, StandardCandidate& out, StandardBox* wrong) {
    using B = StandardBox;
    StandardCandidate c;
    StandardRecord& s = c.std;
    BoxReader read;
    s.RefUse = f.refUse;
    for (int i = 1; i <= 10; ++i) {
        JudgeRange& r = s.Cond[i];
        r.Use = f.condUse[i];
        // The reads follow the dialog's order of wavelength, minimum, maximum, which decides the
        // box that `wrong` names.
        read.wave(f.wave[i], s.Wave[i], i);
        read.number(f.min[i], r.Min, {B::Min, i});
        read.number(f.max[i], r.Max, {B::Max, i});
    }
    read.band(f.average, s.Average, B::AverageMin, B::AverageMax);
    s.Wavelength.Use = f.wavelength.use;
    // The peak option is stored as 1, and bottom as 0.
    s.Wavelength.IsPeak = f.peak ? 1 : 0;
    read.number(f.wavelength.min, s.Wavelength.Min, {B::WavelengthMin});
    read.number(f.wavelength.max, s.Wavelength.Max, {B::WavelengthMax});
    if (ed.hasColour) {
        read.band(f.chroma, s.Chroma, B::ChromaMin, B::ChromaMax);
        read.band(f.hue, s.Hue, B::HueMin, B::HueMax);
        read.band(f.luminous, s.Luminous, B::LuminousMin, B::LuminousMax);
        c.chroma.Show = f.chromaShow;
        c.hue.Show = f.hueShow;
        read.number(f.chromaValue, c.chroma.Value, {B::ChromaValue});
        read.number(f.hueValue, c.hue.Value, {B::HueValue});
    }
    // `out` is assigned before the result is known, so a failed build still hands back the partial
    // candidate.
    out = c;
    if (read.first().field == B::None) return true;
    // On success `wrong` is not written.
    if (wrong) *wrong = read.first();
    return false;
}

StandardFault CheckStandardRules(const Edition& ed, const StandardRecord& s) {
    using G = StandardGroup;
    using P = StandardProblem;
    // Both bounds are inclusive in the comparisons below.
    const int lo = ed.startWave, hi = ed.endWave();
    StandardFault last;
    // Each failure overwrites `last`, so the group checked latest wins; a negative average
    // together with a hue above 360 answers Hue and OutOfRange.
    auto fail = [&last](G g, P p) { last = {g, p}; };

    if (s.RefUse) {
        // The scan stops at the first condition that fails; the duplicates
        // are looked for among the conditions it passed.
        std::array<int, 10> passed{};
        // n counts the enabled conditions that passed before the scan stopped.
        int n = 0;
        for (int i = 1; i <= 10; ++i) {
            // A disabled condition is not checked at all and takes no part in the duplicate
            // search.
            if (!s.Cond[i].Use) continue;
            const JudgeRange& c = s.Cond[i];
            P p = P::None;
            // Each condition reports one problem, tested in this order: wavelength range, then
            // negative values, then maximum below minimum.
            if (s.Wave[i] < lo || s.Wave[i] > hi)
                p = P::OutOfWaveRange;
            else if (!bothNonNegative(c))
                p = P::Negative;
            else if (c.Max < c.Min)
                p = P::TurnOver;
            if (p != P::None) {
                fail(G::Conditions, p);
                break;
            }
            passed[size_t(n++)] = s.Wave[i];
        }
        // All pairs are compared. With condition 1 and condition 2 both at 500 and condition 3 out
        // of range, the scan stops with Conditions, then the duplicate overwrites it and
        // Duplicates and SameWave are answered.
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                if (passed[size_t(a)] == passed[size_t(b)]) fail(G::Duplicates, P::SameWave);
    }
    if (s.Average.Use) {
        if (!bothNonNegative(s.Average))
            fail(G::Average, P::Negative);
        else if (s.Average.Max < s.Average.Min)
            fail(G::Average, P::TurnOver);
    }
    if (s.Wavelength.Use) {
        // Only the minimum is tested against the start wavelength and only the maximum against the
        // end.
        if (s.Wavelength.Min < lo || s.Wavelength.Max > hi)
            fail(G::Wavelength, P::OutOfWaveRange);
        else if (s.Wavelength.Max < s.Wavelength.Min)
            fail(G::Wavelength, P::TurnOver);
    }
    // Without colour, the luminous, chroma and hue groups are never checked.
    if (!ed.hasColour) return last;
    // The luminous band is checked even while it is off.
    if (!bothNonNegative(s.Luminous))
        fail(G::Luminous, P::Negative);
    else if (s.Luminous.Max < s.Luminous.Min)
        fail(G::Luminous, P::TurnOver);
    if (s.Chroma.Use) {
        // Chroma tests maximum below minimum before negative values, the reverse of the average
        // and luminous bands.
        if (s.Chroma.Max < s.Chroma.Min)
            fail(G::Chroma, P::TurnOver);
        else if (!bothNonNegative(s.Chroma))
            fail(G::Chroma, P::Negative);
    }
    // A hue band whose maximum is below its minimum runs through 0 degrees.
    if (s.Hue.Use) {
        if (!bothNonNegative(s.Hue))
            fail(G::Hue, P::Negative);
        else if (s.Hue.Min > 360 || s.Hue.Max > 360)
            fail(G::Hue, P::OutOfRange);
    }
    return last;
}

std::string StandardFaultMessage(const Edition& ed, const StandardFault& fault) {
    const StandardFrmTexts& t = standardFrmTexts(ed);
    const char* subject = "";
    switch (fault.group) {
    // No fault gives an empty message.
    case StandardGroup::None: return "";
    case StandardGroup::Conditions:
    // Both reflectance groups share one subject and differ only in the problem text.
    case StandardGroup::Duplicates: subject = t.subjectReflectance; break;
    case StandardGroup::Average: subject = t.subjectAverage; break;
    case StandardGroup::Wavelength: subject = t.subjectWavelength; break;
    case StandardGroup::Luminous: subject = t.subjectLuminous; break;
    case StandardGroup::Chroma: subject = t.subjectChroma; break;
    case StandardGroup::Hue: subject = t.subjectHue; break;
    }
    std::string text = subject;
    switch (fault.problem) {
    case StandardProblem::None: break;
    case StandardProblem::OutOfWaveRange: text += t.outOfWaveRange; break;
    case StandardProblem::Negative: text += t.negative; break;
    case StandardProblem::TurnOver: text += t.turnOver; break;
    case StandardProblem::SameWave: text += t.sameWave; break;
    // The range problem appends the hue range text after the general out-of-range text.
    case StandardProblem::OutOfRange: text += std::string(t.outOfRange) + t.hueRange; break;
    }
    return text;
}

void SortConditions(StandardRecord& s) {
    // With reflectance judgement off, the order is left as entered.
    if (!s.RefUse) return;
    std::array<int, 10> enabled{}, disabled{};
    int ne = 0, nd = 0;
    for (int i = 1; i <= 10; ++i) {
        if (s.Cond[i].Use)
            enabled[size_t(ne++)] = i;
        else
            disabled[size_t(nd++)] = i;
    }
    // A bubble sort that swaps only a greater wavelength to the right, so
    // equal wavelengths keep the order they were entered in.
    for (int a = 1; a < ne; ++a)
        for (int j = 0; j < ne - a; ++j)
            if (s.Wave[size_t(enabled[size_t(j)])] > s.Wave[size_t(enabled[size_t(j + 1)])])
                std::swap(enabled[size_t(j)], enabled[size_t(j + 1)]);
    // The copy is needed because the moves overwrite slots that are still sources.
    const StandardRecord old = s;
    int to = 1;
    auto move = [&](int from) {
        s.Cond[size_t(to)] = old.Cond[size_t(from)];
        s.Wave[size_t(to)] = old.Wave[size_t(from)];
        ++to;
    };
    // Example: 1 on at 600 nm, 2 off, 3 on at 500 nm, 4..10 off. The enabled list [1,3] sorts to
    // [3,1], so slot 1 gets old 3, slot 2 old 1, slot 3 old 2, and slots 4..10 keep theirs.
    for (int k = 0; k < ne; ++k) move(enabled[size_t(k)]);
    for (int k = 0; k < nd; ++k) move(disabled[size_t(k)]);
}

StandardFileAccess StandardFiles() { return {LoadStandardFile, SaveStandardFile}; }

bool CheckedStandardCandidate(Program& p, const StandardForm& f, StandardCandidate& c, StandardBox* wrong) {
    const char* errorTitle = commonTexts(p.ed).errorTitle;
    // The rules run only on a candidate whose every box was read.
    if (!BuildStandardCandidate(p.ed, f, c, wrong)) {
        p.msg.MsgCall(standardFrmTexts(p.ed).notNumber, kStyleWarning, errorTitle);
        return false;
    }
    const StandardFault fault = CheckStandardRules(p.ed, c.std);
    if (fault.group != StandardGroup::None) {
        p.msg.MsgCall(StandardFaultMessage(p.ed, fault), kStyleWarning, errorTitle);
        return false;
    }
    // Sorting runs only after the rules pass, on the candidate alone; the model is untouched until
    // TakeOverStandard.
    SortConditions(c.std);
    return true;
}

void TakeOverStandard(DataModel& m, const StandardCandidate& c) {
    m.Standard = c.std;
    m.ChromaStandard = c.chroma;
    m.HueStandard = c.hue;
}

FileDialogRequest StandardSaveRequest() {
    return SaveDialogRequest(kStandardSaveFilter, 2, DefaultExtension(".std"));
}

bool SaveStandardAs(Program& p, const StandardFileAccess& files, const StandardForm& f, const std::string& chosen,
                    StandardBox* wrong) {
    const StandardTexts& t = standardTexts(p.ed);
    StandardCandidate c;
    SaveSteps s;
    s.recordAction = t.saveError;
    s.recordKind = t.standardFilename;
    // `c` is shared by reference, so the save step uses the candidate that this check filled.
    s.ready = [&] { return CheckedStandardCandidate(p, f, c, wrong); };
    // A file kept keeps the criteria in force with it.
    s.question = standardFrmTexts(p.ed).fileExists;
    s.save = [&](const std::string& path) {
        DataModel& m = p.m;
        TakeOverStandard(m, c);
        // A failed write has shown its own message; the new criteria stay in force.
        return files.save(p, path, m.Standard, m.ChromaStandard, m.HueStandard);
    };
    s.adopt = [&p](const std::string& path) { SetStandardPath(p.m, path); };
    // Only the Saved outcome counts as true.
    return SaveUnderChosenName(p, ChosenName(StandardSaveRequest(), chosen), s) == SaveOutcome::Saved;
}

bool LoadStandardFrom(Program& p, const StandardFileAccess& files, const std::string& path) {
    const StandardTexts& t = standardTexts(p.ed);
    // The path is checked before anything is read.
    if (!CheckRecordablePath(p.msg, p.ed, t.loadError, t.standardFilename, path)) return false;
    DataModel& m = p.m;
    // Read into a copy: a file that fails half way leaves the criteria in force untouched.
    StandardCandidate c{m.Standard, m.ChromaStandard, m.HueStandard};
    // A failed load discards the copy and leaves the model's criteria and path as they were.
    if (!files.load(p, path, c.std, c.chroma, c.hue)) return false;
    TakeOverStandard(m, c);
    // The path is recorded only after the criteria are taken over.
    SetStandardPath(m, path);
    return true;
}

void AfterStandardSetting(Program& p) {
    ShowJudgeHeadings(p, p.m.Standard);
    // A positive GetOption result is used as the slot index to judge again; zero or below judges
    // no slot.
    if (const int s = GetOption(p); s > 0) JudgeSlot(p, p.m.SlotReflectance[s], p.m.SlotColor[s], p.m.Standard);
    p.view().Diverge();
    // The chromaticity diagram is redrawn only for an edition with colour.
    if (p.ed.hasColour) p.view().DrawChromaDiagram();
}

} // namespace mira
