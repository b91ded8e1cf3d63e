/*
 * Implements the main-window interface for logic tests against a program. It installs itself as
 * the program's window on construction. When a show request arrives, it copies program state into
 * its fields. It appends one string per request to calls, which tests search with count or called.
 * Requests that only draw record their name alone.
 */
#pragma once
// A main window for tests of the logic: it keeps what the window would show
// (button states, captions, panels) and records every request in order.
#include <array>
#include <string>
#include <vector>

#include "measure/MainView.h"
#include "measure/Program.h"

namespace mira::test {

class RecordingView : public MainView {
public:
    // Registers with the program at once, so every window request the program makes afterwards
    // lands here; the program must outlive the view.
    explicit RecordingView(Program& p) : p_(p) { p_.window = this; }
    // Unregisters only if it is still the program's window, so destroying an older view does not
    // detach a newer one.
    ~RecordingView() override {
        if (p_.window == this) p_.window = nullptr;
    }
    // Copies are refused because the program holds a pointer to this exact object.
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    // Every request, as "Name" or "Name(args)".
    std::vector<std::string> calls;
    int count(const std::string& call) const;
    bool called(const std::string& call) const { return count(call) > 0; }

    // What the window shows now.
    std::string title;
    // Controls start enabled and visible, so a test sees false only after the program has disabled
    // or hidden them.
    bool lightButtonsEnabled = true;
    bool measureButtonsEnabled = true;
    bool samplingMenuEnabled = true;
    bool exposureSensitiveCommandsEnabled = true;
    bool thicknessControlsVisible = true;
    std::string backgroundCaption = "Background";
    std::string referenceCaption = "Reference";
    std::array<std::string, 5> statusPanels{}; // 1..4
    int busyDepth = 0;                          // hourglass requests not yet ended
    int beeps = 0;
    int selectedOption = 0;                     // the option shown on, 0 none
    ThicknessPanelTexts thicknessPanel;         // as last shown
    JudgePanelSet judgePanels{};                // as last shown
    int stockCount = 0;                         // as last shown
    std::string testInfoTag;                    // what the test-information dialog answers

    void SetTitle(const std::string& t) override;
    void SetCaptions() override { record("SetCaptions"); }
    void ShowMeasureControls() override { record("ShowMeasureControls"); }
    void ResetAxisLabels() override { record("ResetAxisLabels"); }
    void ShowLineColors() override { record("ShowLineColors"); }
    void EnableSamplingMenu(bool enable) override;
    void EnableLightButtons(bool enable) override;
    void SetLightButtonCaption(LightButton which, const std::string& caption) override;
    void FocusLightButton(LightButton which) override;
    void EnableMeasureButtons(bool enable) override;
    void FocusMeasureButton(int slot) override;
    void EnableExposureSensitiveCommands(bool enable) override;
    void EnableSlotOptions() override { record("EnableSlotOptions"); }
    void ShowSelectedSlot() override;
    void ShowSlotNames() override { record("ShowSlotNames"); }
    // Answers with whatever the test placed in testInfoTag, empty by default, after recording the
    // request.
    std::string EditTestInfo() override {
        record("EditTestInfo");
        return testInfoTag;
    }
    void ShowThicknessControls(bool visible) override;
    void ShowThicknessPanel() override;
    void DrawThicknessMarks() override { record("DrawThicknessMarks"); }
    void ShowStatusPanel(int panel, const std::string& text) override;
    void ShowJudgePanels() override;
    void ShowStockCount() override;
    void Diverge() override { record("Diverge"); }
    void PlaceCursor(int wave, DisplayModeValue mode) override;
    void HideCursorMarker() override { record("HideCursorMarker"); }
    void DrawChromaDiagram() override { record("DrawChromaDiagram"); }
    void SetChromaLabels() override { record("SetChromaLabels"); }
    void ShowSlotChroma(int slot) override { record("ShowSlotChroma(" + std::to_string(slot) + ")"); }
    void HideSlotMarker(int slot) override { record("HideSlotMarker(" + std::to_string(slot) + ")"); }
    void DeleteChromaCanvas() override { record("DeleteChromaCanvas"); }
    void SetBusy(bool busy) override;
    void Beep() override;
    void CloseOtherWindows() override { record("CloseOtherWindows"); }
    void CloseWhenIdle() override { record("CloseWhenIdle"); }

private:
    // Takes the string by value and moves it in, so the built call text is not copied again.
    void record(std::string call) { calls.push_back(std::move(call)); }
    Program& p_;
};

} // namespace mira::test
