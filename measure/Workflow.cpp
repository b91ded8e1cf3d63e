#include "measure/Workflow.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

#include "editions/CommonTexts.h"
#include "editions/WorkflowTexts.h"
#include "measure/ColorValues.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "measure/Thickness.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

// Run-time fault numbers as the program has always reported them.
constexpr int kFaultOutOfMemory = 7;
constexpr int kFaultSubscript = 9;
constexpr int kFaultOther = 5;

// Marks the workflow busy for the time of one exposure. Only the outermost
// scope owns the mark, so a direct MeasureSlot inside MeasureByButton nests.
// A close asked for meanwhile is carried out once the mark drops.
class ExposureScope {
public:
    explicit ExposureScope(Program& p) : p_(p), owns_(!p.workflow.exposureRunning) {
        p_.workflow.exposureRunning = true;
        if (owns_) p_.view().EnableExposureSensitiveCommands(false);
    }
    ~ExposureScope() {
        if (!owns_) return;
        p_.workflow.exposureRunning = false;
        p_.view().EnableExposureSensitiveCommands(true);
        if (p_.workflow.closePending) {
            p_.workflow.closePending = false;
            p_.view().CloseWhenIdle();
        }
    }
    ExposureScope(const ExposureScope&) = delete;
    ExposureScope& operator=(const ExposureScope&) = delete;

private:
    Program& p_;
    bool owns_;
};

// Hourglass pointer for as long as it lives.
class Hourglass {
public:
    explicit Hourglass(Program& p) : p_(p) { p_.view().SetBusy(true); }
    ~Hourglass() { p_.view().SetBusy(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    Program& p_;
};

void setLightButtonsEnabled(Program& p, bool enable) {
    // After a failed controller start they stay off for the whole run.
    if (enable && p.m.ControllerError != 0) return;
    p.view().EnableLightButtons(enable);
}

// The end of every Background, Reference and Measure press, whatever happened.
void restoreAfterPress(Program& p) {
    setLightButtonsEnabled(p, true);
    EnableMeasureButtons(p, true);
}

int expose(Program& p, int setflg, LightSpectrum& target) {
    if (!p.instrument) return -1;
    return p.instrument->measure(setflg, target);
}

// For the presses that have no fault message of their own: a fault escaping
// the link is reported like the link's own unexpected-error status, so the
// operator learns why the exposure failed.
int exposeReported(Program& p, int setflg, LightSpectrum& target) {
    try {
        return expose(p, setflg, target);
    } catch (...) {
        return kLinkUnexpected;
    }
}

void clearReflRange(LightSpectrum& s) { std::fill_n(s.begin(), kReflPoints, 0.0); }

// Background (setflg 0) or reference (setflg 1).
void lightPress(Program& p, bool background) {
    if (ExposureRunning(p)) return;
    const WorkflowTexts& t = workflowTexts(p.ed);
    const CommonTexts& c = commonTexts(p.ed);
    const LightButton pressed = background ? LightButton::Background : LightButton::Reference;
    bool& valid = background ? p.m.BackgroundValid : p.m.ReferenceValid;
    LightSpectrum& target = background ? p.m.Light.Background : p.m.Light.Reference;
    const char* heldCaption = background ? kBackgroundHeld : kReferenceHeld;
    const char* plainCaption = background ? kBackgroundCaption : kReferenceCaption;
    {
        ExposureScope scope(p);
        Hourglass hourglass(p);
        setLightButtonsEnabled(p, false);
        EnableMeasureButtons(p, false);
        // The spectrum held so far is overwritten now; the flag rises only
        // once a usable one has arrived.
        valid = false;
        p.view().SetLightButtonCaption(pressed, heldCaption);
        try {
            clearReflRange(target);
            const int result = exposeReported(p, background ? 0 : 1, target);
            if (result == MeasureOk) {
                valid = true;
            } else if (result == MeasureSaturated) {
                p.view().Beep();
                p.msg.MsgCall(t.saturated, kStyleWarning, c.warningTitle);
                // A saturated reference is still usable; a saturated dark is not.
                valid = !background;
                if (background) p.view().SetLightButtonCaption(pressed, plainCaption);
            } else {
                p.msg.MsgCall(t.getDataError + NumberText(result), kStyleWarning, c.warningTitle);
                p.view().SetLightButtonCaption(pressed, plainCaption);
            }
        } catch (...) {
            valid = false;
            p.view().SetLightButtonCaption(pressed, plainCaption);
        }
    }
    restoreAfterPress(p);
    p.view().FocusLightButton(pressed);
}

// After a refused or failed measurement the slot no longer counts as measured:
// its option and name box follow, the selection leaves it and its old curve
// disappears from the view.
void slotEmptied(Program& p, int slot) {
    EnableSlotOptions(p);
    if (GetOption(p) == slot) {
        int s = slot;
        SelectPreviousSlot(p, s);
    }
    p.view().Diverge();
}

} // namespace

bool ExposureRunning(const Program& p) {
    return p.workflow.exposureRunning || (p.instrument && p.instrument->busy());
}

bool RefusedDuringExposure(Program& p) {
    if (!ExposureRunning(p)) return false;
    p.view().Beep();
    return true;
}

double Today(const Program& p) { return p.seams.now ? std::floor(p.seams.now()) : 0.0; }

void Command1_Click(Program& p) { lightPress(p, true); }
void Command2_Click(Program& p) { lightPress(p, false); }

bool ConfirmRemeasure(Program& p, int slot) {
    if (!validSlot(slot) || !p.m.SlotMeasured[slot]) return true;
    p.msg.MsgCall(workflowTexts(p.ed).remeasure, kStyleOkCancelInfo, commonTexts(p.ed).messageTitle);
    return p.msg.MsgRtrns == AnswerOk;
}

void MeasureByButton(Program& p, int slot) {
    if (!validSlot(slot) || ExposureRunning(p)) return;
    {
        ExposureScope scope(p);
        EnableMeasureButtons(p, false);
        setLightButtonsEnabled(p, false);
        try {
            if (ConfirmRemeasure(p, slot)) {
                const bool held = p.m.SlotMeasured[slot];
                const bool measured = MeasureSlot(p, slot);
                p.m.SlotMeasured[slot] = measured;
                if (measured) {
                    EnableSlotOptions(p);
                    SelectSlot(p, slot);
                    p.view().Diverge();
                } else if (held) {
                    slotEmptied(p, slot);
                }
            }
        } catch (...) {
            // Nothing more to do: the buttons come back below.
        }
    }
    restoreAfterPress(p);
    p.view().FocusMeasureButton(slot);
}

bool MeasureSlot(Program& p, int slot) {
    if (!validSlot(slot)) return false;
    const WorkflowTexts& t = workflowTexts(p.ed);
    const CommonTexts& c = commonTexts(p.ed);
    if (!p.m.BackgroundValid) {
        p.msg.MsgCall(t.measureBackground, kStyleError, c.errorTitle);
        return false;
    }
    if (!p.m.ReferenceValid) {
        p.msg.MsgCall(t.measureReference, kStyleError, c.errorTitle);
        return false;
    }
    ExposureScope scope(p);
    Hourglass hourglass(p);
    int fault = kFaultOther;
    try {
        clearReflRange(p.m.Light.Sample);
        const int result = expose(p, 1, p.m.Light.Sample);
        if (result == MeasureSaturated) {
            // Warned, and measured on with the saturated spectrum.
            p.view().Beep();
            p.msg.MsgCall(t.saturated, kStyleWarning, c.warningTitle);
        } else if (result == -1) {
            p.msg.MsgCall(t.getDataError, kStyleError, c.warningTitle);
            return false;
        } else if (result != MeasureOk) {
            p.msg.MsgCall(t.getDataError + NumberText(result), kStyleError, c.warningTitle);
            return false;
        }
        if (!CalcReflectance(p.m.Light, p.m.WavelengthShift, p.m.ReferenceReflectance, p.m.SlotReflectance[slot]))
            throw std::out_of_range("wavelength shift outside the light spectrum");
        CalcColorValues(p, slot);
        CalcBandAverage(p, slot);
        p.view().ShowSlotChroma(slot);
        AddToStock(p, slot);
        p.m.SlotInfo[slot].Date = Today(p);
        JudgeSlot(p, p.m.SlotReflectance[slot], p.m.SlotColor[slot], p.m.Standard);
        p.m.SlotThickness[slot] = 0;
        if (p.m.AutoThickness && p.m.Config.ThickEnabled) EvaluateThickness(p, slot);
        return true;
    } catch (const std::out_of_range&) {
        fault = kFaultSubscript;
    } catch (const std::bad_alloc&) {
        fault = kFaultOutOfMemory;
    } catch (...) {
        fault = kFaultOther;
    }
    ShowNumberedError(p.msg, p.ed, t.calcError, fault);
    return false;
}

void MonitorLight(Program& p) {
    if (ExposureRunning(p)) return;
    const WorkflowTexts& t = workflowTexts(p.ed);
    const CommonTexts& c = commonTexts(p.ed);
    ExposureScope scope(p);
    Hourglass hourglass(p);
    try {
        clearReflRange(p.m.Light.Sample);
        const int result = exposeReported(p, 1, p.m.Light.Sample);
        if (result == MeasureSaturated) {
            p.view().Beep();
            p.msg.MsgCall(t.saturated, kStyleWarning, c.warningTitle);
        } else if (result != MeasureOk) {
            p.msg.MsgCall(t.getDataError + NumberText(result), kStyleWarning, c.warningTitle);
        }
        p.view().Diverge();
    } catch (...) {
        // A look at the light only: nothing is kept that could be wrong.
    }
}

void Command4_Click(Program& p) {
    if (ExposureRunning(p)) return;
    if (IsLightView(p.m.DisplayMode)) {
        p.m.Light.Sample.fill(0.0);
        p.view().HideCursorMarker();
    } else if (const int cleared = GetOption(p); validSlot(cleared)) {
        p.m.SlotReflectance[cleared].fill(0.0);
        p.m.SlotMeasured[cleared] = false;
        int next = cleared;
        SelectPreviousSlot(p, next);
        EnableSlotOptions(p);
        // Reset the slot that was cleared, not the one selected now.
        ResetSlot(p, cleared);
        p.view().ShowSlotNames();
    }
    p.view().Diverge();
}

void allclear_bt_Click(Program& p) {
    if (ExposureRunning(p)) return;
    p.msg.MsgCall(workflowTexts(p.ed).allClearQuestion, kStyleOkCancelQuestion, kAllClearTitle);
    if (p.msg.MsgRtrns == AnswerOk) ClearAllSlots(p);
}

void SampNo_text_LostFocus(Program& p, int slot, const std::string& text) {
    if (validSlot(slot)) p.m.SlotInfo[slot].TestNo = text;
}

} // namespace mira
