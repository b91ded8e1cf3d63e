#include "settings/ConfigFiles.h"

#include <cmath>

#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "files/DispersionCurves.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/SaveAs.h"
#include "measure/Slots.h"
#include "measure/Thickness.h"
#include "measure/Workflow.h"
#include "settings/StandardFile.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"
#include "textrules/TextWriter.h"

namespace mira {

namespace {

constexpr int kIntMin = -32768;
constexpr int kIntMax = 32767;
// The startup and configuration files share the header the program writes.
constexpr const char* kEnvironmentRest = " Ver 3.21 Environment File";

void writeDispersion(TextWriter& w, const DispersionRecord& d, bool withBoardPath) {
    w.printInt(d.Kind);
    w.printDouble(d.FixedValue);
    for (double a : d.Schott) w.printDouble(a);
    for (double a : d.SellmeierA) w.printDouble(a);
    for (double b : d.SellmeierB) w.printDouble(b);
    w.line(d.DispersionPath);
    if (withBoardPath) w.line(d.BoardDataPath);
}

// One item a line, as writeDispersion writes them.
bool readDispersion(TextReader& r, DispersionRecord& d) {
    if (!r.readIntLine(d.Kind) || !r.readNumberLine(d.FixedValue)) return false;
    for (double& a : d.Schott)
        if (!r.readNumberLine(a)) return false;
    for (double& a : d.SellmeierA)
        if (!r.readNumberLine(a)) return false;
    for (double& b : d.SellmeierB)
        if (!r.readNumberLine(b)) return false;
    return r.readLine(d.DispersionPath);
}

// Lines 2..57 of the current layout (from version 2.99), one item a line.
bool LoadConfigBody(TextReader& r, double version, const Edition& ed, ConfigContents& c) {
    ConfigRecord& k = c.Config;
    if (!r.readCodeLine(c.DisplayMode) || !r.readBoolLine(k.ShowReference) || !r.readBoolLine(k.WaveFullScale) ||
        !r.readNumberLine(k.WaveMin) || !r.readNumberLine(k.WaveMax) || !r.readNumberLine(k.WavePitch) ||
        !r.readBoolLine(k.ReflAutoScale) || !r.readNumberLine(k.ReflMax) || !r.readNumberLine(k.ReflMin) ||
        !r.readBoolLine(k.ReflAutoInterval) || !r.readNumberLine(k.ReflInterval) || !r.readIntLine(k.TextStep) ||
        !r.readBoolLine(k.DiagramXY) || !r.readCodeLine(k.Illuminant) || !r.readBoolLine(k.Fov2Degree) ||
        !r.readCodeLine(k.LabScale) || !r.readBoolLine(c.CursorToMinimum) || !r.readBoolLine(c.ShowCursor) ||
        !r.readLine(k.StandardPath))
        return false;
    if (!readDispersion(r, k.RefDispersion)) return false;
    if (!r.readIntLine(k.SampleTime) || !r.readBoolLine(k.ThickEnabled) || !r.readCodeLine(k.ThickType) ||
        !r.readCodeLine(k.ThickUnit))
        return false;
    if (!readDispersion(r, k.FilmDispersion) || !r.readLine(k.FilmDispersion.BoardDataPath)) return false;
    if (version > 3.2) {
        if (!r.readIntLine(k.AverageMin) || !r.readIntLine(k.AverageMax)) return false;
    } else {
        k.AverageMin = ed.startWave;
        k.AverageMax = ed.endWave();
    }
    return true;
}

// The 47 items of the layout before version 2.99.
bool LoadConfigBodyOld(TextReader& r, const Edition& ed, ConfigContents& c) {
    ConfigRecord& k = c.Config;
    std::string skip;
    c.DisplayMode = ModeReflGraph;
    if (!r.readBoolAcrossLines(k.ReflAutoScale) || !r.readDoubleAcrossLines(k.ReflMin) ||
        !r.readDoubleAcrossLines(k.ReflMax) || !r.readDoubleAcrossLines(k.ReflInterval) ||
        !r.readBoolAcrossLines(k.WaveFullScale) || !r.readBoolAcrossLines(k.ReflAutoInterval) ||
        !r.readDoubleAcrossLines(k.WaveMin) || !r.readDoubleAcrossLines(k.WaveMax) ||
        !r.readDoubleAcrossLines(k.WavePitch) || !r.readIntAcrossLines(k.TextStep) || !r.readItemAcrossLines(skip) ||
        !r.readItemAcrossLines(skip) || !r.readBoolAcrossLines(k.ShowReference) ||
        !r.readBoolAcrossLines(k.DiagramXY) || !r.readCodeAcrossLines(k.Illuminant) ||
        !r.readBoolAcrossLines(k.Fov2Degree) || !r.readCodeAcrossLines(k.LabScale) || !r.readItemAcrossLines(skip) ||
        !r.readItemAcrossLines(skip) || !r.readItemAcrossLines(skip) || !r.readIntAcrossLines(k.SampleTime))
        return false;
    auto readOldDispersion = [&](DispersionRecord& d) {
        if (!r.readIntAcrossLines(d.Kind) || !r.readDoubleAcrossLines(d.FixedValue)) return false;
        for (double& a : d.Schott)
            if (!r.readDoubleAcrossLines(a)) return false;
        return r.readItemAcrossLines(skip) && r.readItemAcrossLines(skip) && r.readLine(d.DispersionPath);
    };
    if (!readOldDispersion(k.RefDispersion)) return false;
    if (!r.readBoolAcrossLines(k.ThickEnabled) || !r.readCodeAcrossLines(k.ThickType) ||
        !r.readCodeAcrossLines(k.ThickUnit))
        return false;
    if (!readOldDispersion(k.FilmDispersion) || !r.readLine(k.FilmDispersion.BoardDataPath)) return false;
    c.CursorToMinimum = true;
    c.ShowCursor = true;
    k.StandardPath.clear();
    const DispersionRecord def = DefaultDispersion(0);
    for (DispersionRecord* d : {&k.RefDispersion, &k.FilmDispersion}) {
        d->SellmeierA = def.SellmeierA;
        d->SellmeierB = def.SellmeierB;
    }
    k.AverageMin = ed.startWave;
    k.AverageMax = ed.endWave();
    return true;
}

bool inRange(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Values that other parts of the program use as table indexes, loop steps or
// wavelengths. A file holding anything else is refused as a whole rather than
// let a redraw index outside a table or step through a grid forever.
int checkConfig(const Edition& ed, const ConfigContents& c) {
    const ConfigRecord& k = c.Config;
    const int lo = ed.startWave, hi = ed.endWave();
    const bool modeOk = c.DisplayMode >= ModeReflGraph && c.DisplayMode <= ModeReciprocal &&
                        (ed.hasColour || c.DisplayMode != ModeChroma);
    if (!modeOk) return ErrBadValue;
    if (k.TextStep < 1) return ErrBadValue;
    if (!inRange(k.WavePitch, 1, 1e6)) return ErrBadValue;
    if (!k.WaveFullScale && !(inRange(k.WaveMin, lo, hi) && inRange(k.WaveMax, lo, hi) && k.WaveMax - k.WaveMin >= 1))
        return ErrBadValue;
    // The span is what the grid and the automatic interval are computed from.
    if (!std::isfinite(k.ReflMax - k.ReflMin)) return ErrBadValue;
    // A fixed axis needs a height to scale to.
    if (!k.ReflAutoScale && !(k.ReflMax > k.ReflMin)) return ErrBadValue;
    // An automatic interval is computed afresh at every redraw (and stored,
    // whatever its size), and the graph settings dialog stores whatever its
    // disabled box shows (settings/GraphLimits.h); only the operator's own
    // interval has to be sensible.
    if (!std::isfinite(k.ReflInterval)) return ErrBadValue;
    if (!k.ReflAutoInterval && !inRange(k.ReflInterval, 0.001, 1e6)) return ErrBadValue;
    if (!IsKnownIlluminant(k.Illuminant)) return ErrBadValue;
    if (k.LabScale < LabScale10 || k.LabScale > LabScale40) return ErrBadValue;
    if (k.AverageMin < lo || k.AverageMin > hi || k.AverageMax < lo || k.AverageMax > hi) return ErrBadValue;
    if (k.RefDispersion.Kind < KindFixed || k.RefDispersion.Kind > KindFile) return ErrBadValue;
    if (k.FilmDispersion.Kind < KindFixed || k.FilmDispersion.Kind > KindBoard) return ErrBadValue;
    if (k.ThickType < ThickTypeA || k.ThickType > ThickTypeC) return ErrBadValue;
    if (k.ThickUnit < ThickUnitPhysical || k.ThickUnit > ThickUnitOptical) return ErrBadValue;
    return FileOk;
}

std::string joinStatus(const Program& p) {
    return std::string(configTexts(p.ed).configFilename) + ":" + p.m.ConfigPath;
}

} // namespace

std::string StartupFilePath(const Program& p) { return p.m.StartDir + "/" + "mira.int"; }

std::string EnvironmentHeader(const Edition& ed) { return OwnHeader(ed, kEnvironmentRest); }

ConfigContents CurrentConfig(const DataModel& m) {
    ConfigContents c;
    c.Config = m.Config;
    c.DisplayMode = m.DisplayMode;
    c.CursorToMinimum = m.CursorToMinimum;
    c.ShowCursor = m.ShowCursor;
    c.SMinWave = m.SMinWave;
    c.SMaxWave = m.SMaxWave;
    return c;
}

std::string ConfigFileText(const Edition& ed, const ConfigContents& c) {
    const ConfigRecord& k = c.Config;
    TextWriter w;
    w.line(EnvironmentHeader(ed));
    w.printInt(int(c.DisplayMode));
    w.writeBool(k.ShowReference);
    w.writeBool(k.WaveFullScale);
    // The remembered user range goes to the file whatever WaveFullScale shows.
    w.printDouble(c.SMinWave);
    w.printDouble(c.SMaxWave);
    w.printDouble(k.WavePitch);
    w.writeBool(k.ReflAutoScale);
    w.printDouble(k.ReflMax);
    w.printDouble(k.ReflMin);
    w.writeBool(k.ReflAutoInterval);
    w.printDouble(k.ReflInterval);
    w.printInt(k.TextStep);
    w.writeBool(k.DiagramXY);
    w.printInt(int(k.Illuminant));
    w.writeBool(k.Fov2Degree);
    w.printInt(int(k.LabScale));
    w.writeBool(c.CursorToMinimum);
    w.writeBool(c.ShowCursor);
    w.line(k.StandardPath);
    writeDispersion(w, k.RefDispersion, false);
    w.printInt(k.SampleTime);
    w.writeBool(k.ThickEnabled);
    w.printInt(int(k.ThickType));
    w.printInt(int(k.ThickUnit));
    writeDispersion(w, k.FilmDispersion, true);
    w.printInt(k.AverageMin);
    w.printInt(k.AverageMax);
    return w.text();
}

namespace {

// Reads the text over `t` and checks it; FileOk or the first failure.
int parseChecked(const Edition& ed, const std::string& utf8, ConfigContents& t, double& version,
                 std::string& header) {
    TextReader r(utf8);
    version = 0;
    bool alone = true;
    if (!r.readHeaderLine(header, alone)) return r.error();
    version = GetFileVersion(header, "ENV", ed);
    if (version < 1) return FileOk;
    if (version >= 2.99) {
        if (!alone) return ErrTypeMismatch;
        if (!LoadConfigBody(r, version, ed, t)) return r.error();
        // Under the header written today the file holds the 57 lines written
        // and nothing after them but blank lines: a line doubled inside would
        // have moved every later item.
        if (IsOwnHeader(header, kEnvironmentRest) && !OnlyBlankLinesLeft(r)) return ErrSubscriptRange;
    } else {
        // The older layout is read item by item, whatever line an item is
        // on, from the item after the header.
        TextReader items(utf8);
        std::string first;
        if (!items.readItemAcrossLines(first) || !LoadConfigBodyOld(items, ed, t)) return items.error();
    }
    // The remembered range is the file's range; the display shows the full range under full scale.
    if (!inRange(t.Config.WaveMin, kIntMin - 0.5, kIntMax + 0.5) ||
        !inRange(t.Config.WaveMax, kIntMin - 0.5, kIntMax + 0.5))
        return ErrOverflow;
    const long long smin = RoundHalfEven(t.Config.WaveMin), smax = RoundHalfEven(t.Config.WaveMax);
    if (smin < kIntMin || smin > kIntMax || smax < kIntMin || smax > kIntMax) return ErrOverflow;
    t.SMinWave = static_cast<int>(smin);
    t.SMaxWave = static_cast<int>(smax);
    if (t.Config.WaveFullScale) {
        t.Config.WaveMin = ed.startWave;
        t.Config.WaveMax = ed.endWave();
    }
    return checkConfig(ed, t);
}

} // namespace

int ParseConfigText(const Edition& ed, const std::string& utf8, ConfigContents& c, double& version,
                    std::string& header) {
    ConfigContents t = c;
    if (int e = parseChecked(ed, utf8, t, version, header)) return e;
    if (version < 1) return FileOk;
    // Only a configuration that its own file would bring back is taken: the
    // file keeps numbers to 15 digits and the remembered range as whole
    // numbers, so a value at the edge of what is accepted (a range of
    // 399.5..400.5, a number that rounds past the largest double) would
    // otherwise be saved in a form that the next start refuses.
    ConfigContents back = t;
    double backVersion = 0;
    std::string backHeader;
    if (int e = parseChecked(ed, ConfigFileText(ed, t), back, backVersion, backHeader)) return e;
    c = t;
    return FileOk;
}

bool LoadStartupFile(Program& p) {
    const ConfigTexts& t = configTexts(p.ed);
    const std::string path = StartupFilePath(p);
    auto fail = [&](int err) {
        ShowFileError(p.msg, p.ed, t.startupLoadError, err, t.startupFilename, path, t.setToDefault);
        return false;
    };
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return fail(err);
    TextReader r(std::move(text));
    std::string header;
    bool alone = true;
    if (!r.readHeaderLine(header, alone)) return fail(r.error());
    if (GetFileVersion(header, "ENV", p.ed) < 1) return false;
    if (!alone) return fail(ErrTypeMismatch);
    // Each item is taken as it is read: a file that fails half-way keeps the
    // installation's values read before the failure (the configuration's
    // path, the port, the lamp pixels), which the close writes back, rather
    // than the defaults of another installation.
    DataModel& m = p.m;
    if (!r.readLine(m.ConfigPath)) return fail(r.error());
    m.Session.StartupConfigPath = m.ConfigPath;
    if (!r.readIntLine(m.ComPort)) return fail(r.error());
    for (int i = 0; i < p.ed.calibLineCount; ++i)
        if (!r.readIntLine(m.LineCalibration[i])) return fail(r.error());
    if (!r.readIntLine(m.SettleTime)) return fail(r.error());
    // Under the header written today nothing but blank lines follows the
    // settle time: a line doubled inside has moved every item after it. The
    // read fails; what it read stays, as after any failure.
    if (IsOwnHeader(header, kEnvironmentRest) && !OnlyBlankLinesLeft(r)) return fail(ErrSubscriptRange);
    return true;
}

bool SaveStartupFile(Program& p) {
    const ConfigTexts& t = configTexts(p.ed);
    TextWriter w;
    w.line(EnvironmentHeader(p.ed));
    // A session that neither read nor saved a configuration (the one named
    // could not be read, on a drive not there yet) leaves it named for the
    // next start.
    const DataModel::SessionFiles& s = p.m.Session;
    w.line(s.ConfigPathUsed || s.StartupConfigPath.empty() ? p.m.ConfigPath : s.StartupConfigPath);
    w.printInt(p.m.ComPort);
    for (int i = 0; i < p.ed.calibLineCount; ++i) w.printInt(p.m.LineCalibration[i]);
    w.printInt(p.m.SettleTime);
    const std::string path = StartupFilePath(p);
    if (int err = SaveTextFileSafely(path, w.text(), p.ed.codePage)) {
        ShowFileError(p.msg, p.ed, t.startupSaveError, err, t.startupFilename, path);
        return false;
    }
    return true;
}

bool LoadConfigFile(Program& p, const std::string& path) {
    const ConfigTexts& t = configTexts(p.ed);
    std::string text, header;
    double version = 0;
    ConfigContents c = CurrentConfig(p.m);
    int err = ReadTextFile(path, p.ed.codePage, text);
    if (!err) err = ParseConfigText(p.ed, text, c, version, header);
    if (err) {
        ShowFileError(p.msg, p.ed, t.configLoadError, err, t.configFilename, path, t.setToDefault);
        return false;
    }
    if (version < 1) {
        p.msg.MsgCall(std::string(t.configVersionError) + "\r\r" + t.configFilename + ":" + path + "\r\r" +
                          t.configVersionLabel + ":" + header + "\r\r" + t.setToDefault,
                      kStyleError, commonTexts(p.ed).errorTitle);
        return false;
    }
    const int averageCount = p.m.Config.AverageCount; // never stored in a file
    p.m.Config = c.Config;
    p.m.Config.AverageCount = averageCount;
    p.m.DisplayMode = c.DisplayMode;
    p.m.CursorToMinimum = c.CursorToMinimum;
    p.m.ShowCursor = c.ShowCursor;
    p.m.SMinWave = c.SMinWave;
    p.m.SMaxWave = c.SMaxWave;
    return true;
}

bool StartupFileOfOtherModel(const Program& p) { return FileOfOtherModel(StartupFilePath(p), p.ed); }

bool SaveConfigFile(Program& p, const std::string& path) {
    const ConfigTexts& t = configTexts(p.ed);
    ConfigContents c = CurrentConfig(p.m);
    // A standard file that could not be read at start-up (missing for now,
    // or damaged) stays named until the operator loads, saves or clears one.
    if (c.Config.StandardPath.empty()) c.Config.StandardPath = p.m.Session.UnreadStandardPath;
    if (int err = SaveTextFileSafely(path, ConfigFileText(p.ed, c), p.ed.codePage)) {
        ShowFileError(p.msg, p.ed, t.configSaveError, err, t.configFilename, path);
        return false;
    }
    return true;
}

void ShowConfigPath(Program& p) { p.view().ShowStatusPanel(3, joinStatus(p)); }

namespace {

// The configuration file's save dialog, starting at `start`. A name saved
// without an extension gets ".env", which the open dialog lists.
FileDialogRequest configSaveRequest(const Program& p, const std::string& start) {
    FileDialogRequest req = SaveDialogRequest(configTexts(p.ed).saveFilter, 1, DefaultExtension(".env"));
    req.fileName = start;
    return req;
}

// A configuration saved under a name becomes the session's: ConfigPath,
// which the startup file records.
SaveSteps configSaveSteps(Program& p) {
    const ConfigTexts& t = configTexts(p.ed);
    SaveSteps s;
    s.recordAction = t.configSaveError;
    s.recordKind = t.configFilename;
    s.question = t.fileExists;
    s.save = [&p](const std::string& path) { return SaveConfigFile(p, path); };
    s.adopt = [&p](const std::string& path) { AdoptConfigPath(p.m, path); };
    return s;
}

} // namespace

void ENVIRON_OPEN_Click(Program& p) {
    // The exposure under way would keep the old sampling set-up (the link
    // sends nothing while it waits) and its slot would be cleared under it.
    if (ExposureRunning(p)) return;
    const ConfigTexts& t = configTexts(p.ed);
    FileDialogRequest req;
    req.filter = t.openFilter;
    req.fileName = p.m.ConfigPath;
    const std::optional<ChosenName> name = AskFileName(p, req);
    if (!name) return;
    const std::string& chosen = name->typed;
    // It becomes ConfigPath, which the startup file records.
    if (!CheckRecordablePath(p.msg, p.ed, t.configLoadError, t.configFilename, chosen)) return;
    // A file that cannot be read has been reported; the configuration in
    // force and its path stay, rather than defaults under the good file's
    // name, which a later save would write over it. The rest re-initialises
    // either way.
    if (LoadConfigFile(p, chosen)) {
        AdoptConfigPath(p.m, chosen);
        // The standard is now the one this configuration names, or none.
        SetStandardPath(p.m, p.m.Config.StandardPath);
    }

    ClearAllSlots(p);
    p.view().Diverge();

    ApplyDispersionSettings(p, ApplyFrom::OpenConfig);

    if (p.m.Config.StandardPath.empty()) {
        ClearStandard(p.m);
    } else if (!LoadStandardFile(p, p.m.Config.StandardPath, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard)) {
        ClearStandard(p.m);
    }

    if (p.ed.hasColour) {
        p.view().DrawChromaDiagram();
        p.view().SetChromaLabels();
    }
    p.view().Diverge();

    p.m.ThicknessData = 0;
    p.view().ShowThicknessControls(p.m.Config.ThickEnabled);
    if (p.m.Config.ThickEnabled) ResetThicknessLabels(p);

    if (p.instrument) p.instrument->setSampling(p.m.Config.SampleTime, p.m.Config.AverageCount);

    ShowConfigPath(p);
    ShowJudgeHeadings(p, p.m.Standard);
}

SaveOutcome SaveConfigOverItsFile(Program& p) {
    SaveSteps s = configSaveSteps(p);
    // ConfigPath passed the check when it was chosen, or was read from the
    // startup file, which holds it already.
    s.recordAction = nullptr;
    // A file this session neither read nor wrote (the start fell back to the
    // defaults beside it) is replaced only when the operator says so.
    if (p.m.Session.ConfigPathUsed) s.agreed = {p.m.ConfigPath};
    return SaveUnderChosenName(p, ChosenName(p.m.ConfigPath), s);
}

void ENVIRON_SAVE_Click(Program& p) {
    if (ExposureRunning(p)) return;
    if (p.m.ConfigPath.empty()) {
        p.msg.MsgCall(configTexts(p.ed).noFilename, kStyleError, commonTexts(p.ed).errorTitle);
        return;
    }
    // A file the operator keeps: the configuration goes under another name.
    if (SaveConfigOverItsFile(p) == SaveOutcome::Declined) ENVIRON_NAME_Click(p);
}

void ENVIRON_NAME_Click(Program& p) {
    if (ExposureRunning(p)) return;
    SaveAs(p, configSaveRequest(p, p.m.ConfigPath), configSaveSteps(p));
    ShowConfigPath(p);
}

void SaveConfigAsBeforeClosing(Program& p) {
    // The program is about to close: the session's settings would be lost
    // right after "choose another name".
    SaveAsUntilSaved(p, configSaveRequest(p, p.m.ConfigPath), configSaveSteps(p));
    ShowConfigPath(p);
}

} // namespace mira
