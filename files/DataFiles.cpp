#include "files/DataFiles.h"

#include "disk/Disk.h"
#include "editions/CommonTexts.h"
#include "editions/DataFileTexts.h"
#include "measure/ColorValues.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/SaveAs.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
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
    if (int err = SaveTextFileSafely(path, text, p.ed.codePage)) return WriteFailed(p, err, path);
    return true;
}

bool SaveAddData(Program& p, const std::string& path) {
    if (int err = SaveTextFileSafely(path, AddDataText(p.ed, p.m), p.ed.codePage)) return WriteFailed(p, err, path);
    return true;
}

// ---------------------------------------------------------------------------
// Menu commands.

bool OpenDataFile(Program& p) {
    FileDialogRequest req;
    req.filter = dataFileTexts(p.ed).openFilter;
    req.fileName = p.m.DataPath;
    const std::optional<ChosenName> chosen = AskFileName(p, req);
    if (!chosen) return false;

    const std::string& name = chosen->typed;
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
    std::optional<ChosenName> name =
        AskFileName(p, SaveDialogRequest(t.saveFilter, FilterCsv, DefaultExtension({".csv", ".dat", ".dat"})));
    if (!name) return;
    // A filter the dialog does not list saves a CSV file.
    const int filter =
        (name->filterIndex == FilterDat10 || name->filterIndex == FilterDat5) ? name->filterIndex : FilterCsv;
    name->filterIndex = filter;

    SaveSteps s;
    s.question = t.fileExists;
    // A CSV brings its additional-data file: one of that name is replaced
    // too, and asked about also when no data file of the name is there (the
    // Windows program, which cut a name at its first dot, gave "film.v2.csv"
    // the additional-data file "filmAdd.csv").
    const bool withAddData = filter == FilterCsv && p.ed.hasColour;
    if (withAddData) s.alsoWritten = [](const std::string& path) { return std::vector{AddDataPath(path)}; };
    s.save = [&](const std::string& path) {
        if (!SaveDataFile(p, path, filter)) return false;
        if (withAddData) SaveAddData(p, AddDataPath(path));
        return true;
    };
    s.adopt = [&p](const std::string& path) { p.m.DataPath = path; };
    if (SaveUnderChosenName(p, *name, s) != SaveOutcome::Declined) Form_Activate(p);
}

} // namespace mira
