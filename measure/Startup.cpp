/*
 * Runs the main window's start and its close. FormLoad sets the defaults, loads the calibration,
 * startup and configuration files, starts the instrument link and fills the reference reflectance
 * and film index curves from the dispersion settings. When the edition has colour, it also draws
 * the chromaticity diagram. FormUnload asks whether to save the configuration, then saves the
 * startup file and closes the instrument and the other windows. Every step that touches the main
 * window checks for it first, so both run without one.
 */
#include "measure/Startup.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "display/ChromaDiagram.h"
#include "display/MainWindow.h"
#include "display/Views.h"
#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "instrument/Calibration.h"
#include "instrument/Links.h"
#include "measure/Bunsan.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "measure/Thickness.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "settings/TextFile.h"

namespace mira {

namespace {

void setVisible(MainWindow* w, const char* name, bool visible) {
    if (!w) return;
    for (QWidget* c : w->findChildren<QWidget*>(name)) c->setVisible(visible);
}

void setLabel(MainWindow* w, const char* name, const char* text) {
    if (!w) return;
    if (QLabel* l = w->label(name)) l->setText(QString::fromUtf8(text));
}

// The main window's defaults: the data model's, then its own controls.
void InitDefaults(Program& p) {
    InitDefaultsModel(p.m);
    setVisible(p.win, "Label13", true);
    setVisible(p.win, "Label15", true);
    setVisible(p.win, "Label16", true);
    setVisible(p.win, "Label32", false);
    setVisible(p.win, "Label33", false);
    setVisible(p.win, "Label34", false);
    p.m.ThicknessData = 0;
    ResetThicknessLabels(p);
}

void showCurveError(Program& p, int status, bool film) {
    const ConfigTexts& t = configTexts(p.ed);
    const char* text = t.otherCurveError;
    // The board-not-loaded text is used only for the film curve; for the reference curve that
    // status gets the generic curve error.
    if (status == DispersionFormulaFailed) text = t.curveFailed;
    else if (status == DispersionFileNotLoaded) text = t.indexFileNotLoaded;
    else if (status == DispersionBoardNotLoaded && film) text = t.boardNotLoaded;
    p.msg.MsgCall(text, long(MsgOk) + long(IconError), commonTexts(p.ed).errorTitle);
}

std::string currentDirectory() {
    std::error_code ec;
    const std::filesystem::path d = std::filesystem::current_path(ec);
    // A failed lookup of the working directory gives "." instead of throwing, as the error_code
    // overload reports the failure rather than raising it.
    return ec ? std::string(".") : d.string();
}

} // namespace

void FormLoad(Program& p) {
    MainWindow* w = p.win;
    const ConfigTexts& t = configTexts(p.ed);
    if (w) {
        w->setWindowTitle(QString::fromStdString(p.ed.startupTitle));
        for (QWidget* b : {static_cast<QWidget*>(w->Command1), static_cast<QWidget*>(w->Command2),
                           static_cast<QWidget*>(w->Command4), static_cast<QWidget*>(w->ThickBn)})
            b->setVisible(true);
        if (QAction* a = w->item("SAMPLE_SET")) a->setEnabled(true);
    }
    p.m.StartDir = currentDirectory();
    EnableSlotOptions(p);
    if (w) {
        w->ThickBn->setVisible(false);
        w->ThickPanel->setVisible(false);
    }
    p.m.ThicknessData = 0;
    InitDefaults(p);
    LoadCalibrationFile(p);
    // Set before the configuration is loaded; setSampling further down passes whatever
    // AverageCount holds by then.
    p.m.Config.AverageCount = 1;
    if (w) {
        for (int s = 1; s <= kSlots; ++s) {
            QPalette pal = w->LineColorDemo[s]->palette();
            const Rgb c = p.m.LineColor[s];
            pal.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
            w->LineColorDemo[s]->setPalette(pal);
        }
    }

    // Startup file, then the configuration it names; either failing gives the defaults.
    if (!LoadStartupFile(p) || !LoadConfigFile(p, p.m.ConfigPath)) {
        // The || short-circuits, so a failed startup file skips the configuration load; either
        // failure ends here with the defaults and the name mira.env, and no standard is loaded.
        SetConfigDefaults(p.m);
        p.m.ConfigPath = "mira.env";
    } else if (!p.m.Config.StandardPath.empty()) {
        if (!LoadStandardFile(p, p.m.Config.StandardPath, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard))
            ClearStandard(p.m);
    }

    p.m.ControllerReady = true;
    p.m.UseSerial = p.m.ComPort != 0;
    // An instrument already set on the program is kept; otherwise a nonzero ComPort picks the
    // serial link and zero the GPIB link.
    if (!p.instrument) p.instrument = p.m.UseSerial ? MakeSerialLink(p) : MakeGpibLink(p);
    p.m.ControllerError = p.instrument->init();
    // A nonzero init result disables the measure controls and the sample menu item and shows the
    // communication error, but the start goes on.
    if (p.m.ControllerError != 0) {
        if (w) {
            w->Command1->setEnabled(false);
            w->Command2->setEnabled(false);
        }
        EnableMeasureButtons(p, false);
        if (w)
            if (QAction* a = w->item("SAMPLE_SET")) a->setEnabled(false);
        p.m.ControllerReady = false;
        p.msg.MsgCall(t.commError, long(MsgOk) + long(IconError), t.controllerTitle);
    }

    if (p.m.Config.ThickEnabled) {
        if (w) {
            w->ThickBn->setVisible(true);
            w->ThickPanel->setVisible(true);
        }
        p.m.ThicknessData = 0;
    }
    const bool board = p.m.Config.FilmDispersion.Kind == KindBoard;
    setLabel(w, "lblN1", board ? "n1:" : "");
    setLabel(w, "lblN2", board ? "n2:" : "");
    setLabel(w, "lblN1Data", board ? "0" : "");
    setLabel(w, "lblN2data", board ? "0" : "");

    ReflSpectrum curve{};
    // A curve that fails keeps the earlier ReferenceReflectance or FilmIndex and only shows its
    // message; the scratch curve is zeroed between the two calls.
    int status = GetBunsanArray(p, true, p.m.Config.RefDispersion, curve);
    if (status == DispersionOk) p.m.ReferenceReflectance = curve;
    else showCurveError(p, status, false);
    curve.fill(0);
    status = GetBunsanArray(p, false, p.m.Config.FilmDispersion, curve);
    if (status == DispersionOk) p.m.FilmIndex = curve;
    else showCurveError(p, status, true);
    // With the board kind the board index becomes a copy of FilmIndex as it stands after the load
    // attempt.
    if (board) p.m.BoardIndex = p.m.FilmIndex;

    p.instrument->setSampling(p.m.Config.SampleTime, p.m.Config.AverageCount);

    if (p.ed.hasColour) {
        const ConfigRecord& k = p.m.Config;
        // The diagram is drawn at 70 for the xy form and at 50 otherwise, and the illuminant is
        // passed one lower than the configuration holds it.
        DrawChromaDiagram(p, w ? w->Picture2 : nullptr, k.DiagramXY ? 70.0 : 50.0, k.DiagramXY, k.Fov2Degree,
                          k.Illuminant - 1);
        SetChromaLabels(p);
    }
    Diverge(p);
    ShowConfigPath(p);
    ShowJudgeHeadings(p, p.m.Standard);
    setVisible(w, "Shape7", false);
    p.m.StockCount = 0;
    if (w)
        if (QLabel* l = w->label("stockct")) l->setText(QString::fromStdString(NumberText(p.m.StockCount)));
    if (w) w->SetCaptions();
}

bool FormUnload(Program& p) {
    const std::string& path = p.m.ConfigPath;
    // A bare file name is made into a path under the start directory, so the question below shows,
    // and the save uses, that path.
    if (path.find('/') == std::string::npos && path.find('\\') == std::string::npos)
        p.m.ConfigPath = p.m.StartDir + "/" + p.m.ConfigPath;

    p.msg.MsgCall(std::string(configTexts(p.ed).saveQuestion) + "\r\r" + p.m.ConfigPath,
                  long(MsgYesNoCancel) + long(IconQuestion), commonTexts(p.ed).messageTitle);
    const int answer = p.msg.MsgRtrns;
    // Cancel stops the close and returns false; No skips the configuration save but still saves
    // the startup file and closes.
    if (answer == AnswerCancel) return false;
    if (answer == AnswerYes) {
        // Text in panel 1 of the second status bar counts as judging; then, with no standard path
        // yet, the operator is asked to save the standard first.
        const bool judging = p.win && !p.win->StatusBar2->panelText(1).isEmpty();
        if (judging && p.m.Config.StandardPath.empty()) AskSaveStandard(p, p.m.Config.StandardPath);
        // A failed configuration save leads to ENVIRON_NAME_Click; the close goes on after it
        // either way.
        if (!SaveConfigFile(p, p.m.ConfigPath)) ENVIRON_NAME_Click(p);
    }
    SaveStartupFile(p);
    DeleteChromaCanvas(p);
    if (p.instrument) p.instrument->close();
    // Every other window of the program goes with the main window.
    if (p.win) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != p.win && top->isVisible()) top->close();
    }
    return true;
}

} // namespace mira
