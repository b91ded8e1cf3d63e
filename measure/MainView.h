#pragma once
// What the program's routines ask of the main window, named as the operator
// sees the screen. The logic owns this interface and the main window
// implements it; the logic never touches a control itself. Everything a
// method shows is read from the data model (the selected slot, the
// thickness panel's texts, the slot names, ...), so a routine first writes
// the model and then asks the window to show it.
//
// Tests of the logic attach a recording implementation; with no window at
// all the program uses NullView, which shows nothing.
#include <string>

#include "measure/DataModel.h"

namespace mira {

enum class LightButton { Background, Reference };

class MainView {
public:
    virtual ~MainView() = default;

    // Start-up and the edition's captions.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetCaptions() = 0;
    // Background, Reference, Data Clear and Thickness visible, the Sampling menu item enabled.
    virtual void ShowMeasureControls() = 0;
    // The graph's axis labels visible, the a*b* scale labels of the chromaticity panel hidden.
    virtual void ResetAxisLabels() = 0;
    // The colour swatches beside the slot buttons take LineColor.
    virtual void ShowLineColors() = 0;
    virtual void EnableSamplingMenu(bool enable) = 0;

    // The measurement buttons.
    virtual void EnableLightButtons(bool enable) = 0;
    virtual void SetLightButtonCaption(LightButton which, const std::string& caption) = 0;
    virtual void FocusLightButton(LightButton which) = 0;
    virtual void EnableMeasureButtons(bool enable) = 0;
    virtual void FocusMeasureButton(int slot) = 0;
    // The commands that must not run while an exposure is under way, because
    // they change the slots, the configuration or the instrument's set-up:
    // off when an exposure starts, on again when it ends. (File: open, save
    // and save-as configuration, open data file; Data Clear; ALL Clear; the
    // stock's "Addition", "Clear" and "Display"; and the settings dialogs
    // that send to the instrument.)
    virtual void EnableExposureSensitiveCommands(bool enable) = 0;

    // The slot options and name boxes.
    // Options and name boxes enabled exactly for the measured slots.
    virtual void EnableSlotOptions() = 0;
    // The option of SelectedSlot on, every other off.
    virtual void ShowSelectedSlot() = 0;
    // Every name box shows its slot's TestNo.
    virtual void ShowSlotNames() = 0;
    // The test-information dialog, modal; answers its tag ("OK", "CANCEL",
    // or "" when it was closed with its close box).
    virtual std::string EditTestInfo() = 0;

    // The thickness button and panel, and the panel's texts (ThicknessPanel).
    virtual void ShowThicknessControls(bool visible) = 0;
    virtual void ShowThicknessPanel() = 0;
    // Circles on the reflectance graph at the extrema of the last evaluation
    // (ThicknessResult), now and once more after the running command's redraw.
    virtual void DrawThicknessMarks() = 0;

    // Status bars and counters.
    virtual void ShowStatusPanel(int panel, const std::string& text) = 0; // main status bar
    virtual void ShowJudgePanels() = 0;                                   // JudgePanels
    virtual void ShowStockCount() = 0;                                    // StockCount

    // Drawing.
    // The one redraw of the plot area: turns it into the view DisplayMode
    // names and draws that view (for the selected slot where the view shows
    // one). On the way it checks the view's item in the Display menu; shows,
    // hides and captions the plot area's controls and axis labels as the view
    // has them; enables Monitor only in the two light views and the Measure
    // buttons only outside them, either only after a good controller start.
    // An unknown DisplayMode changes nothing. A routine calls it once it has
    // written the model, after anything that changes what the plot area shows
    // (a measurement, a cleared slot, an opened file or configuration, new
    // settings, a thickness evaluation, another view); marks drawn over the
    // graph (DrawThicknessMarks) come after it.
    virtual void Diverge() = 0;
    virtual void PlaceCursor(int wave, DisplayModeValue mode) = 0;
    virtual void HideCursorMarker() = 0;
    virtual void DrawChromaDiagram() = 0; // the chromaticity panel's diagram as Config sets it
    virtual void SetChromaLabels() = 0;
    virtual void ShowSlotChroma(int slot) = 0;
    virtual void HideSlotMarker(int slot) = 0; // 0 hides all ten
    virtual void DeleteChromaCanvas() = 0;

    // Feedback.
    virtual void SetBusy(bool busy) = 0; // hourglass pointer
    virtual void Beep() = 0;

    // Shut-down: every other window of the program goes; and the close that
    // was held back while an exposure ran is carried out.
    virtual void CloseOtherWindows() = 0;
    virtual void CloseWhenIdle() = 0;
};

// Shows nothing: the program without a window.
class NullView : public MainView {
public:
    void SetTitle(const std::string&) override {}
    void SetCaptions() override {}
    void ShowMeasureControls() override {}
    void ResetAxisLabels() override {}
    void ShowLineColors() override {}
    void EnableSamplingMenu(bool) override {}
    void EnableLightButtons(bool) override {}
    void SetLightButtonCaption(LightButton, const std::string&) override {}
    void FocusLightButton(LightButton) override {}
    void EnableMeasureButtons(bool) override {}
    void FocusMeasureButton(int) override {}
    void EnableExposureSensitiveCommands(bool) override {}
    void EnableSlotOptions() override {}
    void ShowSelectedSlot() override {}
    void ShowSlotNames() override {}
    std::string EditTestInfo() override { return {}; }
    void ShowThicknessControls(bool) override {}
    void ShowThicknessPanel() override {}
    void DrawThicknessMarks() override {}
    void ShowStatusPanel(int, const std::string&) override {}
    void ShowJudgePanels() override {}
    void ShowStockCount() override {}
    void Diverge() override {}
    void PlaceCursor(int, DisplayModeValue) override {}
    void HideCursorMarker() override {}
    void DrawChromaDiagram() override {}
    void SetChromaLabels() override {}
    void ShowSlotChroma(int) override {}
    void HideSlotMarker(int) override {}
    void DeleteChromaCanvas() override {}
    void SetBusy(bool) override {}
    void Beep() override {}
    void CloseOtherWindows() override {}
    void CloseWhenIdle() override {}
};

} // namespace mira
