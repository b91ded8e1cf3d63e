#include "settings/DataFiles.h"

#include "disk/Disk.h"
#include "editions/CommonTexts.h"
#include "editions/DataFileTexts.h"
#include "measure/ColorValues.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/TextReader.h"
#include "textrules/TextSave.h"

namespace mira {

namespace {

constexpr const char* kCrCr = "\r\r";

bool ReadFailed(Program& p, int err, const std::string& path) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    ShowFileError(p.msg, p.ed, t.loadError, err, t.fileKind, path);
    return false;
}

bool WriteFailed(Program& p, int err, const std::string& path) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    ShowFileError(p.msg, p.ed, t.writeError, err, t.fileKind, path);
    return false;
}

void ShowNotDataFile(Program& p) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(std::string(t.loadError) + kCrCr + DataHeader(p.ed) + t.notTheFile + kCrCr + t.checkFile,
                  kStyleError, commonTexts(p.ed).errorTitle);
}

void ShowOldDataFile(Program& p) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(std::string(t.loadError) + kCrCr + t.notOldData + kCrCr + t.checkFile, kStyleError,
                  commonTexts(p.ed).errorTitle);
}

// True when the data file was read; otherwise shows why not.
bool Taken(Program& p, const DataFileRead& d, const std::string& path) {
    switch (d.outcome) {
    case DataFileRead::Read: return true;
    case DataFileRead::NotDataFile: ShowNotDataFile(p); return false;
    case DataFileRead::OldDataFile: ShowOldDataFile(p); return false;
    case DataFileRead::Failed: break;
    }
    return ReadFailed(p, d.err, path);
}

// Marks a slot that holds data as measured and recomputes what follows from its curve.
void TakeMeasuredSlot(Program& p, int s) {
    p.m.SlotMeasured[s] = true;
    CalcColorValues(p, s);
    CalcBandAverage(p, s);
    p.view().ShowSlotChroma(s);
    AddToStock(p, s);
    SelectSlot(p, s);
}

// Only values that survive a save count: one below the data-value form's last
// digit is written as zero, and the slot would vanish on the next open.
bool AnyValueShown(const ReflSpectrum& r) {
    for (double v : r)
        if (ShowsInDataValueForm(v)) return true;
    return false;
}

// Writes the file in its code page; text that is plain ASCII reads the same
// in every code page the program uses and goes out as it is.
int SaveText(const Program& p, const std::string& path, const std::string& text) {
    return IsAscii(text) ? SaveBytesAtomic(path, text) : SaveTextFileAtomic(path, text, p.ed.codePage);
}

} // namespace

// ---------------------------------------------------------------------------
// Readers.

bool LoadDataCsv(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    const DataFileRead d = ReadDataCsv(std::move(text), p.ed);
    if (!Taken(p, d, path)) return false;

    ClearAllSlots(p);
    // Every curve is in place before the first slot is evaluated and selected.
    for (int s = 1; s <= kSlots; ++s) p.m.SlotReflectance[s] = d.sets[size_t(s - 1)];
    const int at390 = p.m.reflIndex(p.m.startWave() + 10);
    for (int s = 1; s <= kSlots; ++s) {
        const ReflSpectrum& c = p.m.SlotReflectance[s];
        if (ShowsInDataValueForm(c[0]) || ShowsInDataValueForm(c[at390]) || ShowsInDataValueForm(c[kReflPoints - 1]))
            TakeMeasuredSlot(p, s);
    }
    EnableSlotOptions(p);
    return true;
}

bool LoadAddData(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    int err = 0;
    switch (ReadAddData(std::move(text), p.ed, p.m.SlotInfo, err)) {
    case AddDataRead::Read: return true;
    case AddDataRead::NotAddDataFile: ShowNotDataFile(p); return false;
    case AddDataRead::Failed: break;
    }
    return ReadFailed(p, err, path);
}

bool LoadDataDat(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    const DataFileRead d = ReadDataDat(std::move(text), p.ed);
    if (!Taken(p, d, path)) return false;
    const int n = d.count;

    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(NumberText(n) + t.replaceBefore + NumberText(n) + t.replaceAfter, kStyleOkCancelWarning,
                  t.replaceTitle);
    if (p.msg.MsgRtrns != AnswerOk) return false;

    for (int s = 1; s <= n; ++s) {
        p.m.SlotReflectance[s].fill(0);
        p.m.SlotMeasured[s] = false;
    }
    for (int s = 1; s <= n; ++s) {
        p.m.SlotReflectance[s] = d.sets[size_t(s - 1)];
        if (AnyValueShown(p.m.SlotReflectance[s])) {
            TakeMeasuredSlot(p, s);
            EnableSlotOptions(p);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writers.

bool SaveDataFile(Program& p, const std::string& path, int filterIndex) {
    const std::string text = (filterIndex == FilterDat10 || filterIndex == FilterDat5)
                                 ? DataDatText(p.ed, p.m, kSlots / (filterIndex - 1))
                                 : DataCsvText(p.ed, p.m);
    if (int err = SaveText(p, path, text)) return WriteFailed(p, err, path);
    return true;
}

bool SaveAddData(Program& p, const std::string& path) {
    if (int err = SaveText(p, path, AddDataText(p.ed, p.m))) return WriteFailed(p, err, path);
    return true;
}

// ---------------------------------------------------------------------------
// Menu commands.

bool OpenDataFile(Program& p) {
    if (!p.seams.fileDialog) return false;
    FileDialogRequest req;
    req.save = false;
    req.filter = dataFileTexts(p.ed).openFilter;
    req.filterIndex = 1;
    req.fileName = p.m.DataPath;
    const FileDialogResult res = p.seams.fileDialog(req);
    if (res.cancelled || res.path.empty()) return false;

    const std::string& name = res.path;
    if (IsDatFileName(name)) {
        if (LoadDataDat(p, name)) p.m.DataPath = name;
        return true;
    }
    if (LoadDataCsv(p, name)) {
        p.m.DataPath = name;
        if (p.ed.hasColour) LoadAddData(p, AddDataPathToOpen(name));
    }
    return true;
}

void FILE_OPEN_Click(Program& p) {
    // New slots under a running measurement would be overwritten or mixed with it.
    if (ExposureRunning(p)) return;
    if (!OpenDataFile(p)) return;
    p.view().Diverge();
    const int s = GetOption(p);
    if (s > 0) JudgeSlot(p, p.m.SlotReflectance[s], p.m.SlotColor[s], p.m.Standard);
    Form_Activate(p);
}

void FILE_NAME_Click(Program& p) {
    // Save as edits the slots' test information first.
    if (ExposureRunning(p)) return;
    const DataFileTexts& t = dataFileTexts(p.ed);
    if (GetOption(p) == 0) {
        p.msg.MsgCall(t.noValidData, kStyleInfo, commonTexts(p.ed).infoTitle);
        return;
    }
    // The test information goes into the file: the operator sees and edits
    // it first. Only its Cancel stops the save.
    if (p.ed.hasColour && p.view().EditTestInfo() == "CANCEL") {
        Form_Activate(p);
        return;
    }
    if (!p.seams.fileDialog) return;
    FileDialogRequest req;
    req.save = true;
    req.filter = t.saveFilter;
    req.filterIndex = FilterCsv;
    const FileDialogResult res = p.seams.fileDialog(req);
    if (res.cancelled || res.path.empty()) return;

    const int filter = (res.filterIndex == FilterDat10 || res.filterIndex == FilterDat5) ? res.filterIndex : FilterCsv;
    const std::string path = WithDefaultExtension(res.path, filter == FilterCsv ? ".csv" : ".dat");

    // A CSV brings its additional-data file: one of that name is replaced
    // too, also when no data file of the name is there (it was saved with
    // another data file, under the name cut at the first dot).
    const bool withAddData = filter == FilterCsv && p.ed.hasColour;
    const std::string asked = withAddData && !NameTaken(path) ? AddDataPath(path) : path;
    if (!MayReplaceFile(p.msg, p.ed, asked, t.fileExists)) return;
    if (SaveDataFile(p, path, filter)) {
        p.m.DataPath = path;
        if (withAddData) SaveAddData(p, AddDataPath(path));
    }
    Form_Activate(p);
}

} // namespace mira
