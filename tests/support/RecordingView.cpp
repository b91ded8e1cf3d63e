/*
 * Backs the recording window's requests that need more than a name. Each one first updates the
 * field a test reads as the window's current state. It then appends a call string whose arguments
 * are written the same way as the test's expectations: flags as 1 or 0, buttons by name.
 */
#include "support/RecordingView.h"

#include <algorithm>

namespace mira::test {

namespace {
std::string flag(bool b) { return b ? "1" : "0"; }
const char* name(LightButton b) { return b == LightButton::Background ? "Background" : "Reference"; }
} // namespace

// Counts only whole-string matches, so a test must give the arguments exactly as recorded:
// "SetBusy(1)" is counted, "SetBusy" is not.
int RecordingView::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

// The title text is kept in the field but left out of the recorded call.
void RecordingView::SetTitle(const std::string& t) {
    title = t;
    record("SetTitle");
}

void RecordingView::EnableSamplingMenu(bool enable) {
    samplingMenuEnabled = enable;
    record("EnableSamplingMenu(" + flag(enable) + ")");
}

void RecordingView::EnableExposureSensitiveCommands(bool enable) {
    exposureSensitiveCommandsEnabled = enable;
    record("EnableExposureSensitiveCommands(" + flag(enable) + ")");
}

void RecordingView::EnableLightButtons(bool enable) {
    lightButtonsEnabled = enable;
    record("EnableLightButtons(" + flag(enable) + ")");
}

void RecordingView::SetLightButtonCaption(LightButton which, const std::string& caption) {
    (which == LightButton::Background ? backgroundCaption : referenceCaption) = caption;
    record(std::string("SetLightButtonCaption(") + name(which) + "," + caption + ")");
}

void RecordingView::FocusLightButton(LightButton which) { record(std::string("FocusLightButton(") + name(which) + ")"); }

void RecordingView::EnableMeasureButtons(bool enable) {
    measureButtonsEnabled = enable;
    record("EnableMeasureButtons(" + flag(enable) + ")");
}

void RecordingView::FocusMeasureButton(int slot) { record("FocusMeasureButton(" + std::to_string(slot) + ")"); }

// Copies the program's selected slot at the moment of the call, so a later change in the program
// shows only after the next request.
void RecordingView::ShowSelectedSlot() {
    selectedOption = p_.m.SelectedSlot;
    record("ShowSelectedSlot(" + std::to_string(selectedOption) + ")");
}

void RecordingView::ShowThicknessControls(bool visible) {
    thicknessControlsVisible = visible;
    record("ShowThicknessControls(" + flag(visible) + ")");
}

void RecordingView::ShowThicknessPanel() {
    thicknessPanel = p_.m.ThicknessPanel;
    record("ShowThicknessPanel");
}

// Panels outside 1..4, such as 0 or 5, are still recorded but change no text, so the array's slot
// 0 stays empty.
void RecordingView::ShowStatusPanel(int panel, const std::string& text) {
    if (panel >= 1 && panel < int(statusPanels.size())) statusPanels[size_t(panel)] = text;
    record("ShowStatusPanel(" + std::to_string(panel) + ")");
}

void RecordingView::ShowJudgePanels() {
    judgePanels = p_.m.JudgePanels;
    record("ShowJudgePanels");
}

void RecordingView::ShowStockCount() {
    stockCount = p_.m.StockCount;
    record("ShowStockCount");
}

void RecordingView::PlaceCursor(int wave, DisplayModeValue mode) {
    record("PlaceCursor(" + std::to_string(wave) + "," + std::to_string(int(mode)) + ")");
}

// Each busy request adds one and each end subtracts one, so the depth is back at 0 only when they
// balance; an extra end makes it negative.
void RecordingView::SetBusy(bool busy) {
    busyDepth += busy ? 1 : -1;
    record("SetBusy(" + flag(busy) + ")");
}

void RecordingView::Beep() {
    ++beeps;
    record("Beep");
}

} // namespace mira::test
