/*
 * Reads and writes standard files as text, one item per line, through TextWriter and TextReader.
 * StandardFileText writes the header, RefUse, ten conditions of four lines each, the average and
 * luminous ranges, the wavelength band with its peak flag, the chroma and hue ranges, and the
 * chroma and hue lines: 1+1+40+3+3+4+3+3+2+2 = 62 lines. readBody reads the same order, so a
 * change to one side must be made on the other. ParseStandardText goes header, version check,
 * header-alone check, body into a copy, trailing-line check, then the commit to `out`. The
 * Program-level functions add messages, and AskSaveStandard runs a save-as loop.
 */
#include "settings/StandardFile.h"

#include "editions/CommonTexts.h"
#include "editions/StandardTexts.h"
#include "measure/FileMessages.h"
#include "measure/SaveAs.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {

// Conditions are indexed 1..kConditions; element 0 of Cond and Wave is neither written nor read
// here.
constexpr int kConditions = 10;
constexpr const char* kHeaderRest = " Ver 3.21 Standard File";

// The file order is Use, Max, Min, with maximum before minimum, and readRange reads the same
// order.
void writeRange(TextWriter& w, const JudgeRange& r) {
    w.writeBool(r.Use);
    w.printDouble(r.Max);
    w.printDouble(r.Min);
}

bool readRange(TextReader& r, JudgeRange& out) {
    // The && chain stops at the first line that fails, leaving the later fields as they were in
    // the copy.
    return r.readBoolLine(out.Use) && r.readNumberLine(out.Max) && r.readNumberLine(out.Min);
}

bool readLine(TextReader& r, StandardLine& out) { return r.readBoolLine(out.Show) && r.readNumberLine(out.Value); }

// Lines 2..62, one item a line in the form it was written in.
bool readBody(TextReader& r, StandardContents& c) {
    StandardRecord& s = c.Standard;
    if (!r.readBoolLine(s.RefUse)) return false;
    for (int i = 1; i <= kConditions; ++i) {
        JudgeRange& cond = s.Cond[size_t(i)];
        // Each condition is four lines, with the wavelength read as an integer between the use
        // flag and the range.
        if (!r.readBoolLine(cond.Use) || !r.readIntLine(s.Wave[size_t(i)]) || !r.readNumberLine(cond.Max) ||
            !r.readNumberLine(cond.Min))
            return false;
    }
    if (!readRange(r, s.Average) || !readRange(r, s.Luminous)) return false;
    WaveJudge& wl = s.Wavelength;
    // IsPeak is an integer line, not a bool line, matching writeInt on the writing side.
    if (!r.readBoolLine(wl.Use) || !r.readIntLine(wl.IsPeak) || !r.readNumberLine(wl.Max) ||
        !r.readNumberLine(wl.Min))
        return false;
    if (!readRange(r, s.Chroma) || !readRange(r, s.Hue)) return false;
    // The chroma and hue lines are the file's last four items.
    return readLine(r, c.ChromaStandard) && readLine(r, c.HueStandard);
}

} // namespace

// The same kHeaderRest is passed to IsOwnHeader when parsing, which decides whether trailing lines
// are checked.
std::string StandardHeader(const Edition& ed) { return OwnHeader(ed, kHeaderRest); }

std::string StandardFileText(const Edition& ed, const StandardContents& c) {
    const StandardRecord& s = c.Standard;
    TextWriter w;
    w.line(StandardHeader(ed));
    w.writeBool(s.RefUse);
    for (int i = 1; i <= kConditions; ++i) {
        w.writeBool(s.Cond[size_t(i)].Use);
        w.printInt(s.Wave[size_t(i)]);
        w.printDouble(s.Cond[size_t(i)].Max);
        w.printDouble(s.Cond[size_t(i)].Min);
    }
    writeRange(w, s.Average);
    writeRange(w, s.Luminous);
    w.writeBool(s.Wavelength.Use);
    // IsPeak is written with writeInt while condition wavelengths use printInt; the reader takes
    // both with readIntLine.
    w.writeInt(s.Wavelength.IsPeak);
    w.printDouble(s.Wavelength.Max);
    w.printDouble(s.Wavelength.Min);
    writeRange(w, s.Chroma);
    writeRange(w, s.Hue);
    w.writeBool(c.ChromaStandard.Show);
    w.printDouble(c.ChromaStandard.Value);
    w.writeBool(c.HueStandard.Show);
    w.printDouble(c.HueStandard.Value);
    return w.text();
}

StandardReadResult ParseStandardText(const Edition& ed, const std::string& utf8, StandardContents& out) {
    StandardReadResult res;
    TextReader r(utf8);
    std::string header;
    bool alone = true;
    // A header that cannot be read returns the reader's error and leaves `out` as it was.
    if (!r.readHeaderLine(header, alone)) {
        res.error = r.error();
        return res;
    }
    res.version = GetFileVersion(header, "STA", ed);
    // Written as a negated comparison, so 2.99 or below is refused and 3.00 is accepted; a header
    // that is not a standard header gives version 0 and is refused too.
    if (!(res.version > kOldestRefusedStandard)) {
        res.refused = true;
        return res;
    }
    // The version is checked before this, so an old file reports as refused rather than as a type
    // mismatch.
    if (!alone) {
        res.error = ErrTypeMismatch;
        return res;
    }
    // Read into a copy: a file that fails half-way changes nothing.
    StandardContents c = out;
    if (!readBody(r, c)) {
        res.error = r.error();
        return res;
    }
    // The program's own file holds its 62 lines and nothing after them but blank lines.
    if (IsOwnHeader(header, kHeaderRest) && !OnlyBlankLinesLeft(r)) {
        // Non-blank lines after the 62 give ErrSubscriptRange; files whose header is not the
        // program's own are not checked for trailing lines.
        res.error = ErrSubscriptRange;
        return res;
    }
    // This is the only write to `out`, so every earlier return leaves it untouched.
    out = c;
    return res;
}

StandardReadResult ReadStandardFile(const Edition& ed, const std::string& path, StandardContents& out) {
    std::string text;
    // A non-zero error from ReadTextFile returns before any parsing.
    if (int err = ReadTextFile(path, ed.codePage, text)) {
        StandardReadResult res;
        res.error = err;
        return res;
    }
    return ParseStandardText(ed, text, out);
}

int WriteStandardFile(const Edition& ed, const std::string& path, const StandardContents& c) {
    return SaveTextFileSafely(path, StandardFileText(ed, c), ed.codePage);
}

bool LoadStandardFile(Program& p, const std::string& path, StandardRecord& std, StandardLine& chroma,
                      StandardLine& hue) {
    const StandardTexts& t = standardTexts(p.ed);
    // The copy starts from the caller's records, and they are assigned back only after a read
    // without error or refusal.
    StandardContents c{std, chroma, hue};
    const StandardReadResult res = ReadStandardFile(p.ed, path, c);
    // The error is tested before `refused`, and a result carries at most one of them, so only one
    // message is shown.
    if (res.error) {
        ShowFileError(p.msg, p.ed, t.loadError, res.error, t.standardFilename, path, t.notSet);
        return false;
    }
    if (res.refused) {
        p.msg.MsgCall(std::string(t.standardFilename) + ":" + path + "\r\r" + t.notSupported, MsgOk,
                      kStandardFormatTitle);
        return false;
    }
    std = c.Standard;
    chroma = c.ChromaStandard;
    hue = c.HueStandard;
    return true;
}

bool SaveStandardFile(Program& p, const std::string& path, const StandardRecord& std, const StandardLine& chroma,
                      const StandardLine& hue) {
    const StandardTexts& t = standardTexts(p.ed);
    if (int err = WriteStandardFile(p.ed, path, StandardContents{std, chroma, hue})) {
        ShowFileError(p.msg, p.ed, t.saveError, err, t.standardFilename, path, t.notSet);
        return false;
    }
    return true;
}

bool AskSaveStandard(Program& p) {
    const StandardTexts& t = standardTexts(p.ed);
    p.msg.MsgCall(t.saveQuestion, kStyleOkCancelQuestion, commonTexts(p.ed).messageTitle);
    // Any answer but OK returns true, so declining the offer does not count as a cancel.
    if (p.msg.MsgRtrns != AnswerOk) return true;
    // Filter index 1 of kStandardFilter; the dialog's own StandardSaveRequest uses another filter
    // with index 2.
    FileDialogRequest req = SaveDialogRequest(kStandardFilter, 1, DefaultExtension(".std"));
    req.fileName = p.m.Config.StandardPath;
    // The path becomes Config.StandardPath, which the configuration file
    // records. A refused one, a file the operator keeps, or one that could
    // not be written saves nothing and the dialog comes back on it, so that
    // the operator can choose another name before the program ends and the
    // standard goes; Cancel there gives the standard file up.
    SaveSteps s;
    s.recordAction = t.saveError;
    s.recordKind = t.standardFilename;
    s.question = t.fileExists;
    // The lambda reads the model's standard at each attempt, through `p` captured by reference.
    s.save = [&p](const std::string& path) {
        const DataModel& m = p.m;
        return SaveStandardFile(p, path, m.Standard, m.ChromaStandard, m.HueStandard);
    };
    // SetStandardPath is the step that makes a chosen path the standard's path.
    s.adopt = [&p](const std::string& path) { SetStandardPath(p.m, path); };
    // SaveAsUntilSaved's result is returned as is.
    return SaveAsUntilSaved(p, req, s);
}

} // namespace mira
