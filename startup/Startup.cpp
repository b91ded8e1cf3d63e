#include "startup/Startup.h"

#include <filesystem>

#include "disk/Disk.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "files/DispersionCurves.h"
#include "instrument/Calibration.h"
#include "instrument/Links.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "measure/Thickness.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"

namespace mira {

namespace {

// The main window's defaults: the data model's, then its own controls. The
// model's defaults clear the last thickness too, and nothing in start-up
// evaluates one, so it stays 0 until a thickness is evaluated.
void InitDefaults(Program& p) {
    InitDefaultsModel(p.m);
    p.view().ResetAxisLabels();
    ResetThicknessLabels(p);
}

std::string currentDirectory() {
    std::error_code ec;
    const std::filesystem::path d = std::filesystem::current_path(ec);
    return ec ? std::string(".") : d.string();
}

// The startup file, then the configuration it names (either failing gives
// the default configuration under "mira.env"), then the standard that
// configuration names.
void readStartFiles(Program& p) {
    const ConfigTexts& t = configTexts(p.ed);
    const bool startupRead = LoadStartupFile(p);
    if (!startupRead && StartupFileOfOtherModel(p)) {
        // Both models started in one folder: the other instrument's port,
        // lamp pixels and settle time stay in its file.
        p.m.Session.StartupOfOtherModel = true;
        p.msg.MsgCall(std::string(t.otherModelStartup) + "\r\r" + t.startupFilename + ":" + StartupFilePath(p) +
                          "\r\r" + t.otherModelDefaults,
                      kStyleWarning, commonTexts(p.ed).warningTitle);
    }
    if (!startupRead || !LoadConfigFile(p, p.m.ConfigPath)) {
        SetConfigDefaults(p.m);
        p.m.ConfigPath = "mira.env";
        return;
    }
    AdoptConfigPath(p.m, p.m.ConfigPath);
    const std::string standard = p.m.Config.StandardPath;
    if (!standard.empty() && !LoadStandardFile(p, standard, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard))
        KeepUnreadStandard(p.m, standard);
}

} // namespace

void FormLoad(Program& p) {
    MainView& w = p.view();
    const ConfigTexts& t = configTexts(p.ed);
    // A print or save past the file-size limit fails with its message; the session goes on.
    IgnoreFileSizeSignal();
    w.SetTitle(p.ed.startupTitle);
    w.ShowMeasureControls();
    p.m.StartDir = currentDirectory();
    EnableSlotOptions(p);
    w.ShowThicknessControls(false);
    InitDefaults(p);
    LoadCalibrationFile(p);
    p.m.Config.AverageCount = 1;
    w.ShowLineColors();

    readStartFiles(p);

    p.m.ControllerReady = true;
    p.m.UseSerial = p.m.ComPort != 0;
    if (!p.instrument) p.instrument = p.m.UseSerial ? MakeSerialLink(p) : MakeGpibLink(p);
    p.m.ControllerError = p.instrument->init();
    if (p.m.ControllerError != 0) {
        w.EnableLightButtons(false);
        EnableMeasureButtons(p, false);
        w.EnableSamplingMenu(false);
        p.m.ControllerReady = false;
        p.msg.MsgCall(t.commError, kStyleError, t.controllerTitle);
    }

    if (p.m.Config.ThickEnabled) w.ShowThicknessControls(true);
    // Start-up's own coating-index texts: a plain colon, unlike the panel's reset.
    const bool board = p.m.Config.FilmDispersion.Kind == KindBoard;
    ThicknessPanelTexts& panel = p.m.ThicknessPanel;
    panel.N1Caption = board ? "n1:" : "";
    panel.N2Caption = board ? "n2:" : "";
    panel.N1Data = board ? "0" : "";
    panel.N2Data = board ? "0" : "";
    w.ShowThicknessPanel();

    ApplyDispersionSettings(p, ApplyFrom::StartUp);

    p.instrument->setSampling(p.m.Config.SampleTime, p.m.Config.AverageCount);

    if (p.ed.hasColour) {
        w.DrawChromaDiagram();
        w.SetChromaLabels();
    }
    w.Diverge();
    ShowConfigPath(p);
    ShowJudgeHeadings(p, p.m.Standard);
    w.HideSlotMarker(0);
    p.m.StockCount = 0;
    w.ShowStockCount();
    w.SetCaptions();
}

bool FormUnload(Program& p) {
    const std::string& path = p.m.ConfigPath;
    // The startup file records the full path, unless the start folder's name
    // could not be recorded there (outside its code page, or with a line
    // end): the bare name still finds the file
    // there, as the program starts in that folder.
    const std::string full = p.m.StartDir + "/" + path;
    if (path.find('/') == std::string::npos && path.find('\\') == std::string::npos &&
        RecordablePath(full, p.ed))
        p.m.ConfigPath = full;

    p.msg.MsgCall(std::string(configTexts(p.ed).saveQuestion) + "\r\r" + p.m.ConfigPath,
                  kStyleYesNoCancelQuestion, commonTexts(p.ed).messageTitle);
    const int answer = p.msg.MsgRtrns;
    if (answer == AnswerCancel) return false;
    if (answer == AnswerYes) {
        const bool judging = JudgementEnabled(p);
        if (judging && p.m.Config.StandardPath.empty()) AskSaveStandard(p);
        if (SaveConfigOverItsFile(p) != SaveOutcome::Saved) SaveConfigAsBeforeClosing(p);
    }
    if (!p.m.Session.StartupOfOtherModel) SaveStartupFile(p);
    p.view().DeleteChromaCanvas();
    if (p.instrument) p.instrument->close();
    // Every other window of the program goes with the main window.
    p.view().CloseOtherWindows();
    return true;
}

} // namespace mira
