// The measurement workflow without a window: exposures through a scripted
// link, the flags they leave, slot selection and clearing, and the two
// calculations that fill a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/DataFiles.h"
#include "instrument/Calibration.h"
#include "measure/DataModel.h"
#include "measure/Program.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "settings/ConfigFiles.h"
#include "support/ScriptedInstrument.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using mira::test::FlatSpectrum;
using mira::test::ScriptedExposure;
using mira::test::ScriptedInstrument;
using mira::test::UseScriptedInstrument;
using mira::test::ScriptedMsgBox;

namespace {

// The background level of 100 and the reference level of 1100 give a span of 1000 counts against
// 50 % reference reflectance. sampleFor(30) is 100 + 1000 × 30 / 50 = 700. kNow is a day number
// with a fraction, so its floor is the date.
constexpr double kDark = 100.0;
constexpr double kRefLevel = 1100.0;
constexpr double kRefReflectance = 50.0;
constexpr double kNow = 45123.625; // an afternoon

// Sample light level that gives the reflectance r (%) against kDark/kRefLevel.
double sampleFor(double r) { return kDark + (kRefLevel - kDark) * r / kRefReflectance; }

// Each scripted step holds a status, an optional spectrum, a callback run during the exposure, and
// whether the link throws instead of returning. ok gives status 0.
ScriptedExposure ok(double level) { return {0, FlatSpectrum(level), {}, false}; }
ScriptedExposure status(int st, double level = 0.0) { return {st, FlatSpectrum(level), {}, false}; }

// The fixture wires defaults, the scripted message box, the scripted link and a fixed clock, and
// sets the reference reflectance to 50 % at every wavelength. view is declared after p, so it is
// built on an initialised program.
class Workflow : public ::testing::Test {
protected:
    explicit Workflow(const Edition& ed = editionFor(Language::English, 380)) : p(ed) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.msg.setBackend(&box);
        link = &UseScriptedInstrument(p);
        p.seams.now = [] { return kNow; };
        p.m.ReferenceReflectance.fill(kRefReflectance);
    }

    void takeBackgroundAndReference() {
        // The link uses its queued steps in order: the dark level goes to the background press and
        // the reference level to the reference press. The messages are cleared so that each test
        // counts only its own.
        link->then(ok(kDark)).then(ok(kRefLevel));
        Command1_Click(p);
        Command2_Click(p);
        ASSERT_TRUE(p.m.BackgroundValid);
        ASSERT_TRUE(p.m.ReferenceValid);
        box.shown.clear();
    }

    // Measures an empty slot to the flat reflectance r.
    void measureSlot(int slot, double r) {
        // A held background and reference are needed first; without them the press is refused and
        // the assertion fails.
        link->then(ok(sampleFor(r)));
        MeasureByButton(p, slot);
        ASSERT_TRUE(p.m.SlotMeasured[slot]);
    }

    Program p;
    ScriptedMsgBox box;
    ScriptedInstrument* link = nullptr;
    mira::test::RecordingView view{p};
};

// ---------------------------------------------------------------- reflectance

struct ReflCase {
    const char* name;
    double background, reference, sample, refRefl;
    double expected;
};

TEST(CalcReflectance, FollowsTheRatioOfDifferences) {
    // The result is (S - B) / (R - B) × refRefl. For the plain case: (600 - 100) / (1100 - 100) ×
    // 50 = 25. When R equals B the result is 0, not a division by zero. Anything below 0 becomes
    // 0, and there is no upper limit: (3100 - 100) / 1000 × 50 = 150.
    const ReflCase cases[] = {
        {"plain ratio", 100, 1100, 600, 50, 25},
        {"sample equals background", 100, 1100, 100, 50, 0},
        {"reference equals background", 100, 100, 600, 50, 0},
        {"both equal background", 100, 100, 100, 50, 0},
        {"sample below background", 100, 1100, 50, 50, 0},
        {"no upper limit", 100, 1100, 3100, 50, 150},
        {"reference below background too", 100, 50, 75, 50, 25},
        {"negative reference reflectance", 100, 1100, 600, -50, 0},
    };
    for (const ReflCase& c : cases) {
        SCOPED_TRACE(c.name);
        LightSpectra light{FlatSpectrum(c.background), FlatSpectrum(c.reference), FlatSpectrum(c.sample)};
        ReflSpectrum ref;
        ref.fill(c.refRefl);
        ReflSpectrum out;
        // out is prefilled with -7 so that every element must be written for the check to pass.
        out.fill(-7);
        ASSERT_TRUE(CalcReflectance(light, 4, ref, out));
        for (double v : out) ASSERT_DOUBLE_EQ(v, c.expected);
    }
}

TEST(CalcReflectance, ReadsTheLightAtTheShiftedIndex) {
    LightSpectra light{FlatSpectrum(0), FlatSpectrum(1000), {}};
    // With a background of 0, a reference of 1000 and 100 % reference reflectance, out[i] =
    // light[i + shift] / 10. A shift of 8 makes out[400] read light index 408, the last one.
    for (int k = 0; k < kLightPoints; ++k) light.Sample[k] = k; // value = its own index
    ReflSpectrum ref;
    ref.fill(100);
    for (int shift : {0, 4, 7, 8}) {
        SCOPED_TRACE(shift);
        ReflSpectrum out{};
        ASSERT_TRUE(CalcReflectance(light, shift, ref, out));
        // Wavelength index i reads light index i + shift: 780 nm reads 780 + shift.
        EXPECT_DOUBLE_EQ(out[400], (400 + shift) / 10.0);
        EXPECT_DOUBLE_EQ(out[1], (1 + shift) / 10.0);
    }
}

TEST(CalcReflectance, RefusesAShiftBeyondTheLightSpectrum) {
    LightSpectra light{FlatSpectrum(0), FlatSpectrum(1000), FlatSpectrum(500)};
    ReflSpectrum ref;
    ref.fill(100);
    // Only shifts 0..8 keep every read inside the light spectrum. Other shifts, including the
    // 16-bit extremes, return false and leave the prefilled 3.5 untouched.
    for (int shift : {-1, -3, 9, 12, 100, -400, 32767, -32768}) {
        SCOPED_TRACE(shift);
        ReflSpectrum out;
        out.fill(3.5);
        EXPECT_FALSE(CalcReflectance(light, shift, ref, out));
        for (double v : out) ASSERT_EQ(v, 3.5);
    }
}

// ---------------------------------------------------------------- band average

TEST(BandAverage, AveragesTheBandAndNeverLeavesTheCurve) {
    ReflSpectrum r;
    // The band is clipped to 380..780 and averaged inclusively. For example, 300..390 averages
    // 0..10 to 5, a reversed band gives 0, and 380..381 gives 0.5.
    for (int i = 0; i < kReflPoints; ++i) r[i] = i; // value = wavelength - 380
    struct Case {
        int lo, hi;
        double expected;
    } cases[] = {
        {400, 400, 20},   // one wavelength: its own value
        {380, 780, 200},  // the whole curve
        {380, 381, 0.5},
        {300, 390, 5},    // below the curve: only 380..390 counted
        {770, 900, 395},  // above the curve: only 770..780 counted
        {700, 300, 0},    // reversed band: no division by zero
        {900, 1000, 0},   // nothing of the curve
        {-32768, 32767, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        EXPECT_DOUBLE_EQ(BandAverage(r, 380, c.lo, c.hi), c.expected);
    }
}

TEST(BandAverage, UsesTheEditionsWavelengths) {
    Program p(editionFor(Language::English, 440));
    // In the 440 edition index 0 is 440 nm, so 500 nm is index 60, and the average of that one
    // wavelength is 60.
    for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[2][i] = i;
    p.m.Config.AverageMin = 500;
    p.m.Config.AverageMax = 500;
    CalcBandAverage(p, 2);
    EXPECT_DOUBLE_EQ(p.m.SlotColor[2].AverageRefl, 60);
}

// ---------------------------------------------------------------- exposures

enum class Press { Background, Reference, Sample, Monitor };

struct ExposureCase {
    Press press;
    int result;
    bool flagAfter;   // valid flag, or SlotMeasured for a sample
    const char* text; // message shown, or nullptr
    long style;
};

// Status 1 is saturation: it drops the background flag but keeps the reference and sample flags.
// Negative statuses are appended directly ("data-15") and other positive ones after a blank ("data
// 3"). A sample failure uses style 16, and -1 on a sample drops the number. Every message has the
// title "MIRA-LX Warning".
TEST_F(Workflow, ExposureResultsSetFlagsAndMessages) {
    const char* sat = "Please lower Light intensity";
    const ExposureCase cases[] = {
        {Press::Background, 0, true, nullptr, 0},
        {Press::Background, 1, false, sat, 48},
        {Press::Background, -1, false, "An error occurerd while getting data-1", 48},
        {Press::Background, -15, false, "An error occurerd while getting data-15", 48},
        {Press::Background, 3, false, "An error occurerd while getting data 3", 48},
        {Press::Reference, 0, true, nullptr, 0},
        {Press::Reference, 1, true, sat, 48},
        {Press::Reference, -15, false, "An error occurerd while getting data-15", 48},
        {Press::Sample, 0, true, nullptr, 0},
        {Press::Sample, 1, true, sat, 48},
        {Press::Sample, -1, false, "An error occurerd while getting data", 16},
        {Press::Sample, -15, false, "An error occurerd while getting data-15", 16},
        {Press::Sample, 2, false, "An error occurerd while getting data 2", 16},
        {Press::Monitor, 0, false, nullptr, 0},
        {Press::Monitor, 1, false, sat, 48},
        {Press::Monitor, -15, false, "An error occurerd while getting data-15", 48},
    };
    for (const ExposureCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.press)) + " result " + std::to_string(c.result));
        // Slots are emptied and background and reference are taken again in each case, so an
        // earlier failure cannot carry over into the next one.
        p.m.SlotMeasured.fill(false);
        takeBackgroundAndReference();
        link->measureCalls.clear();
        link->then(status(c.result, 700));
        bool flag = false;
        switch (c.press) {
        case Press::Background:
            Command1_Click(p);
            flag = p.m.BackgroundValid;
            EXPECT_TRUE(p.m.ReferenceValid);
            break;
        case Press::Reference:
            Command2_Click(p);
            flag = p.m.ReferenceValid;
            EXPECT_TRUE(p.m.BackgroundValid);
            break;
        case Press::Sample:
            MeasureByButton(p, 2);
            flag = p.m.SlotMeasured[2];
            break;
        case Press::Monitor:
            MonitorLight(p);
            EXPECT_TRUE(p.m.BackgroundValid && p.m.ReferenceValid);
            for (int s = 1; s <= kSlots; ++s) EXPECT_FALSE(p.m.SlotMeasured[s]);
            break;
        }
        EXPECT_EQ(flag, c.flagAfter);
        ASSERT_EQ(link->measureCalls.size(), 1u);
        // The link receives 0 for a background press and 1 for every other press.
        EXPECT_EQ(link->measureCalls[0], c.press == Press::Background ? 0 : 1);
        if (c.text) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, c.text);
            EXPECT_EQ(box.shown[0].dlgtype, c.style);
            EXPECT_EQ(box.shown[0].title, "MIRA-LX Warning");
        } else {
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

// While the link works, the presses hold the buttons off under an hourglass;
// afterwards the buttons come back and the pressed one has the focus. The
// Background and Reference captions tell whether a spectrum is held.
TEST_F(Workflow, APressHoldsTheButtonsOffWhileTheLinkWorks) {
    const struct {
        Press press;
        int result;
        const char* focus;
        const char* backgroundCaption;
        const char* referenceCaption;
    } cases[] = {
        {Press::Background, 0, "FocusLightButton(Background)", "*Backgroud*", "*Reference*"},
        {Press::Background, -15, "FocusLightButton(Background)", "Background", "*Reference*"},
        {Press::Background, 1, "FocusLightButton(Background)", "Background", "*Reference*"},
        {Press::Reference, 1, "FocusLightButton(Reference)", "*Backgroud*", "*Reference*"},
        {Press::Reference, -15, "FocusLightButton(Reference)", "*Backgroud*", "Reference"},
        {Press::Sample, 0, "FocusMeasureButton(4)", "*Backgroud*", "*Reference*"},
        {Press::Sample, -15, "FocusMeasureButton(4)", "*Backgroud*", "*Reference*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.press)) + " result " + std::to_string(c.result));
        takeBackgroundAndReference();
        view.calls.clear();
        bool checked = false;
        // The callback runs while the exposure is in progress, so it sees the window as it is
        // during the exposure: both button groups off and one level of busy cursor.
        link->then({c.result, FlatSpectrum(700), [&] {
                        EXPECT_FALSE(view.lightButtonsEnabled);
                        EXPECT_FALSE(view.measureButtonsEnabled);
                        EXPECT_EQ(view.busyDepth, 1);
                        checked = true;
                    },
                    false});
        if (c.press == Press::Background) Command1_Click(p);
        if (c.press == Press::Reference) Command2_Click(p);
        if (c.press == Press::Sample) MeasureByButton(p, 4);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(view.lightButtonsEnabled);
        EXPECT_TRUE(view.measureButtonsEnabled);
        EXPECT_EQ(view.busyDepth, 0);
        ASSERT_FALSE(view.calls.empty());
        EXPECT_EQ(view.calls.back(), c.focus);
        EXPECT_EQ(view.backgroundCaption, c.backgroundCaption);
        EXPECT_EQ(view.referenceCaption, c.referenceCaption);
        EXPECT_EQ(view.beeps, c.result == 1 ? 1 : 0);
        view.beeps = 0;
    }
}

// With ControllerError set to -1, neither the enable call nor the end of an exposure turns the
// buttons back on.
TEST_F(Workflow, AFailedControllerStartKeepsTheButtonsOff) {
    p.m.ControllerError = -1;
    view.measureButtonsEnabled = view.lightButtonsEnabled = false;
    EnableMeasureButtons(p, true);
    link->then(ok(kDark));
    Command1_Click(p);
    EXPECT_FALSE(view.measureButtonsEnabled);
    EXPECT_FALSE(view.lightButtonsEnabled);
    EnableMeasureButtons(p, false);
    EXPECT_FALSE(view.measureButtonsEnabled);
}

// A fault thrown out of the link is a failed exposure: the flag stays down and
// the operator is told, like the link's own unexpected-error status.
TEST_F(Workflow, AFaultInsideTheLinkIsAFailedExposure) {
    // A throw counts as status -17: the flag of the pressed light drops, Monitor keeps both flags,
    // and the exposure is no longer marked as running afterwards.
    for (Press press : {Press::Background, Press::Reference, Press::Monitor}) {
        SCOPED_TRACE(int(press));
        takeBackgroundAndReference();
        ScriptedExposure fault = ok(500);
        fault.throwInstead = true;
        link->then(fault);
        switch (press) {
        case Press::Background: Command1_Click(p); break;
        case Press::Reference: Command2_Click(p); break;
        default: MonitorLight(p); break;
        }
        EXPECT_EQ(p.m.BackgroundValid, press != Press::Background);
        EXPECT_EQ(p.m.ReferenceValid, press != Press::Reference);
        EXPECT_FALSE(ExposureRunning(p));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, "An error occurerd while getting data-17");
        EXPECT_EQ(box.shown[0].dlgtype, 48);
        EXPECT_EQ(box.shown[0].title, "MIRA-LX Warning");
    }
}

TEST_F(Workflow, ExposuresClearTheTargetBeforeTheLinkFillsIt) {
    // A link that fails without writing leaves 380..780 zero and 781..788 as they were.
    p.m.Light.Background.fill(9);
    // The step carries no spectrum, so any zeros must come from the clearing done before the call.
    // Indices 0..400 are 380..780 nm; 401 onward is outside that range and keeps 9.
    link->then({-20, std::nullopt, {}, false});
    Command1_Click(p);
    EXPECT_EQ(p.m.Light.Background[0], 0.0);
    EXPECT_EQ(p.m.Light.Background[400], 0.0);
    EXPECT_EQ(p.m.Light.Background[401], 9.0);
}

TEST_F(Workflow, MeasuringIsRefusedWithoutBackgroundOrReference) {
    const struct {
        bool background, reference;
        const char* text;
    } cases[] = {
        {false, false, "Measure background"},
        {false, true, "Measure background"},
        {true, false, "Measure reference"},
    };
    // Background is checked before reference. Because slot 3 was marked measured, the re-measure
    // question comes first and empties the slot, and no exposure is sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        p.m.BackgroundValid = c.background;
        p.m.ReferenceValid = c.reference;
        p.m.SlotMeasured[3] = true; // an older measurement is given up once re-measuring was agreed
        box.shown.clear();
        link->measureCalls.clear();
        MeasureByButton(p, 3);
        EXPECT_FALSE(p.m.SlotMeasured[3]);
        EXPECT_TRUE(link->measureCalls.empty());
        ASSERT_EQ(box.shown.size(), 2u); // the re-measure question, then the refusal
        EXPECT_EQ(box.shown[1].text, c.text);
        EXPECT_EQ(box.shown[1].dlgtype, 16);
        EXPECT_EQ(box.shown[1].title, "MIRA-LX Error");
        EXPECT_FALSE(ExposureRunning(p));
    }
}

TEST_F(Workflow, AFailedBackgroundRefusesTheNextSample) {
    takeBackgroundAndReference();
    // The failed background clears BackgroundValid, so the sample that follows is refused with a
    // second message.
    link->then(status(-15));
    Command1_Click(p);
    MeasureByButton(p, 3);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "An error occurerd while getting data-15");
    EXPECT_EQ(box.shown[1].text, "Measure background");
    EXPECT_FALSE(p.m.SlotMeasured[3]);
}

TEST_F(Workflow, ASampleFillsItsSlot) {
    takeBackgroundAndReference();
    // A new measurement resets the slot's thickness to 0, stores the date as floor(kNow), moves
    // the selection to the slot, and averages the flat 30 % over 500..600 to 30.
    p.m.SlotThickness[4] = 123;
    p.m.Config.AverageMin = 500;
    p.m.Config.AverageMax = 600;
    measureSlot(4, 30);
    for (double v : p.m.SlotReflectance[4]) ASSERT_NEAR(v, 30, 1e-12);
    EXPECT_NEAR(p.m.SlotColor[4].AverageRefl, 30, 1e-12);
    EXPECT_EQ(p.m.SlotInfo[4].Date, std::floor(kNow)); // the day, without the time
    EXPECT_EQ(p.m.SlotThickness[4], 0);
    EXPECT_EQ(GetOption(p), 4);
    EXPECT_TRUE(box.shown.empty());
}

// Faults during a sample measurement end in the calculation message with the
// fault number, and the slot stays empty.
TEST_F(Workflow, FaultsDuringASampleEndInTheCalculationMessage) {
    const struct {
        const char* name;
        int shift;
        bool linkThrows;
        const char* text;
    } cases[] = {
        {"shift beyond the light spectrum", 9, false, "An error occurred while calculating reflection.( 9)"},
        {"fault thrown by the link", 4, true, "An error occurred while calculating reflection.( 5)"},
    };
    takeBackgroundAndReference();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        p.m.WavelengthShift = c.shift;
        p.m.SlotReflectance[5].fill(1);
        ScriptedExposure step = ok(600);
        step.throwInstead = c.linkThrows;
        link->then(step);
        MeasureByButton(p, 5);
        EXPECT_FALSE(p.m.SlotMeasured[5]);
        for (double v : p.m.SlotReflectance[5]) ASSERT_EQ(v, 1); // nothing written
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, c.text);
        EXPECT_EQ(box.shown[0].dlgtype, 16);
        EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
        EXPECT_TRUE(p.m.BackgroundValid && p.m.ReferenceValid);
    }
}

// The shift a calibration file holds is the one every sample is measured
// with. 0..8 keep the readings of 380..780 nm inside the light spectrum; a
// shift from an edited file that does not ends the measurement in the
// calculation's message, and the slot that held an older measurement is empty.
TEST_F(Workflow, TheCalibrationFilesShiftMeasuresOrEndsInTheCalculationMessage) {
    const struct {
        const char* line; // line 2 of mira.cal
        int shift;
        bool measured;
    } cases[] = {
        {" 0 ", 0, true},   {" 1 ", 1, true},   {" 2 ", 2, true},   {" 3 ", 3, true},
        {" 4 ", 4, true},   {" 5 ", 5, true},   {" 6 ", 6, true},   {" 7 ", 7, true},
        {" 8 ", 8, true},   {"12", 12, false},  {"-3", -3, false},  {"-1 ", -1, false},
        {" 9 ", 9, false},  {" 32767 ", 32767, false},              {"-32768 ", -32768, false},
    };
    mira::test::TempDir dir;
    p.m.StartDir = dir.path.string();
    // The sample light rises by one count a point: the reflectance tells the index it was read at.
    LightSpectrum rising;
    // With S - B = k, R - B = 1000 and 50 %, index i reads (i + shift) / 20. For example, shift 3
    // at index 200 gives 10.15.
    for (int k = 0; k < kLightPoints; ++k) rising[size_t(k)] = kDark + k;
    takeBackgroundAndReference();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        mira::test::spit(dir / "mira.cal",
                         std::string("MIRA-LX 380-780 Ver 3.21 Calibration File\r\n") + c.line + "\r\n");
        ASSERT_TRUE(LoadCalibrationFile(p));
        ASSERT_EQ(p.m.WavelengthShift, c.shift);
        ASSERT_TRUE(box.shown.empty());

        // Slot 5 holds an older measurement; the operator measures it again.
        p.m.SlotMeasured[5] = true;
        p.m.SlotReflectance[5].fill(1);
        EnableSlotOptions(p);
        link->then({0, rising, {}, false});
        MeasureByButton(p, 5);
        // Slot 5 was marked measured, so the re-measure question is always the first message; a
        // failed shift adds the fault message as the second.
        ASSERT_EQ(box.shown.size(), c.measured ? 1u : 2u); // the re-measure question, then the fault
        EXPECT_EQ(p.m.SlotMeasured[5], c.measured);
        if (c.measured) {
            // (S - B) / (R - B) x 50 % with S - B the index read, R - B 1000.
            for (int i : {0, 1, 200, 400})
                ASSERT_DOUBLE_EQ(p.m.SlotReflectance[5][size_t(i)], (i + c.shift) / 20.0) << i;
        } else {
            for (double v : p.m.SlotReflectance[5]) ASSERT_EQ(v, 1); // nothing written
            // Every refused shift, whether 12, -3 or 32767, reports fault 9. Slot 5 was the only
            // measured slot, so the selection falls to 0.
            EXPECT_EQ(box.shown[1].text, "An error occurred while calculating reflection.( 9)");
            EXPECT_EQ(box.shown[1].dlgtype, 16);
            EXPECT_EQ(box.shown[1].title, "MIRA-LX Error");
            EXPECT_EQ(GetOption(p), 0);
        }
        EXPECT_TRUE(p.m.BackgroundValid && p.m.ReferenceValid);
        EXPECT_FALSE(ExposureRunning(p));
        box.shown.clear();
    }

    // The Japanese edition ends the same way with its own text.
    Program ja(editionFor(Language::Japanese, 380));
    ja.msg.setBackend(&box);
    UseScriptedInstrument(ja);
    // No exposure is taken, so the flags are set directly. Slot 2 has never been measured, so no
    // question comes before the fault.
    ja.m.BackgroundValid = ja.m.ReferenceValid = true;
    ja.m.WavelengthShift = 12;
    MeasureByButton(ja, 2);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "反射率測定でエラーが発生しました。( 9)");
    EXPECT_EQ(box.shown[0].title, "MIRA-LX ｴﾗｰ");
    EXPECT_FALSE(ja.m.SlotMeasured[2]);
}

TEST_F(Workflow, CancellingTheRemeasureQuestionKeepsTheSlot) {
    takeBackgroundAndReference();
    measureSlot(4, 30);
    p.m.SlotInfo[4].TestNo = "Lens 7";
    const ReflSpectrum curve = p.m.SlotReflectance[4];
    const ColorRecord colour = p.m.SlotColor[4];
    const SlotInfoRecord info = p.m.SlotInfo[4];
    const LightSpectrum sample = p.m.Light.Sample;
    link->measureCalls.clear();
    // Cancelling leaves the slot, its colour, its info and even the sample light as they were, so
    // the question is asked before anything is cleared or sent.
    box.answer(AnswerCancel);
    MeasureByButton(p, 4);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The point was already measured. Do you want to measure again?");
    EXPECT_EQ(box.shown[0].dlgtype, 65);
    EXPECT_EQ(box.shown[0].title, "MIRA-LX Message");
    EXPECT_TRUE(link->measureCalls.empty());
    EXPECT_TRUE(p.m.SlotMeasured[4]);
    EXPECT_EQ(p.m.SlotReflectance[4], curve);
    EXPECT_EQ(p.m.SlotColor[4], colour);
    EXPECT_EQ(p.m.SlotInfo[4], info);
    EXPECT_EQ(p.m.Light.Sample, sample);

    // After OK the slot is measured again to 10 %.
    box.answer(AnswerOk);
    link->then(ok(sampleFor(10)));
    MeasureByButton(p, 4);
    EXPECT_TRUE(p.m.SlotMeasured[4]);
    EXPECT_NEAR(p.m.SlotReflectance[4][200], 10, 1e-12);
}

TEST_F(Workflow, AFailedRemeasureEmptiesTheSlotAndMovesTheSelection) {
    takeBackgroundAndReference();
    measureSlot(1, 20);
    measureSlot(2, 30);
    ASSERT_EQ(GetOption(p), 2);
    link->then(status(-15));
    // The failed re-measure empties slot 2, and the selection moves back to slot 1, the measured
    // slot before it.
    MeasureByButton(p, 2);
    EXPECT_FALSE(p.m.SlotMeasured[2]);
    EXPECT_EQ(GetOption(p), 1);
}

// A request that arrives while an exposure runs (the serial link lets the
// window handle events while it waits) must change nothing at all.
TEST_F(Workflow, ANestedRequestChangesNothing) {
    const Press outers[] = {Press::Background, Press::Reference, Press::Sample, Press::Monitor};
    const Press nesteds[] = {Press::Background, Press::Reference, Press::Sample, Press::Monitor};
    // Every pair of outer and nested presses is tried. The nested press must leave the light, both
    // flags, the slots and the single link call untouched, and slot 6 is never measured.
    for (Press outer : outers) {
        for (Press nested : nesteds) {
            SCOPED_TRACE(std::to_string(int(outer)) + " then " + std::to_string(int(nested)));
            p.m.SlotMeasured.fill(false);
            takeBackgroundAndReference();
            p.m.Light.Sample.fill(42);
            link->measureCalls.clear();
            bool ran = false;
            ScriptedExposure step = ok(sampleFor(25));
            step.during = [&] {
                ran = true;
                EXPECT_TRUE(ExposureRunning(p));
                const LightSpectra light = p.m.Light;
                const bool bg = p.m.BackgroundValid, ref = p.m.ReferenceValid;
                const auto measured = p.m.SlotMeasured;
                switch (nested) {
                case Press::Background: Command1_Click(p); break;
                case Press::Reference: Command2_Click(p); break;
                case Press::Sample: MeasureByButton(p, 6); break;
                case Press::Monitor: MonitorLight(p); break;
                }
                EXPECT_EQ(p.m.Light.Background, light.Background);
                EXPECT_EQ(p.m.Light.Reference, light.Reference);
                EXPECT_EQ(p.m.Light.Sample, light.Sample);
                EXPECT_EQ(p.m.BackgroundValid, bg);
                EXPECT_EQ(p.m.ReferenceValid, ref);
                EXPECT_EQ(p.m.SlotMeasured, measured);
                EXPECT_EQ(link->measureCalls.size(), 1u);
            };
            link->then(step);
            switch (outer) {
            case Press::Background: Command1_Click(p); break;
            case Press::Reference: Command2_Click(p); break;
            case Press::Sample: MeasureByButton(p, 2); break;
            case Press::Monitor: MonitorLight(p); break;
            }
            EXPECT_TRUE(ran);
            EXPECT_FALSE(ExposureRunning(p));
            EXPECT_FALSE(p.m.SlotMeasured[6]);
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

TEST_F(Workflow, CommandsThatChangeSlotsOrSettingsAreRefusedDuringAnExposure) {
    // Each is tried while each kind of exposure runs; none may ask, show,
    // send or change anything, and the window shows them disabled meanwhile.
    const struct {
        const char* name;
        void (*run)(Program&);
    } commands[] = {
        {"open configuration", ENVIRON_OPEN_Click}, {"save configuration", ENVIRON_SAVE_Click},
        {"save configuration as", ENVIRON_NAME_Click}, {"open data file", FILE_OPEN_Click},
        {"Data Clear", Command4_Click},              {"ALL Clear", allclear_bt_Click},
    };
    // The seam counts file dialogs and returns a default result, so any refused command that still
    // opened a dialog would show up in the count.
    int dialogs = 0;
    p.seams.fileDialog = [&](const FileDialogRequest&) {
        ++dialogs;
        return FileDialogResult{};
    };
    p.m.ConfigPath = "/nonexistent/refused.env";
    const Press presses[] = {Press::Background, Press::Reference, Press::Sample, Press::Monitor};
    for (Press press : presses) {
        SCOPED_TRACE(int(press));
        p.m.SlotMeasured.fill(false);
        takeBackgroundAndReference();
        measureSlot(1, 30);
        SelectSlot(p, 1);
        p.m.DisplayMode = ModeReflGraph;
        const ReflSpectrum slot1 = p.m.SlotReflectance[1];
        box.shown.clear();
        bool ran = false;
        ScriptedExposure step = ok(sampleFor(25));
        step.during = [&] {
            ran = true;
            EXPECT_FALSE(view.exposureSensitiveCommandsEnabled);
            // Each command runs while the exposure is in progress, and slot 1 must still be
            // measured with an unchanged curve.
            for (const auto& c : commands) {
                c.run(p);
                EXPECT_TRUE(p.m.SlotMeasured[1]) << c.name;
                EXPECT_EQ(p.m.SlotReflectance[1], slot1) << c.name;
            }
            EXPECT_EQ(dialogs, 0);
            EXPECT_TRUE(box.shown.empty());
            // No refused command sends anything over the link.
            EXPECT_TRUE(link->samplingCalls.empty());
        };
        link->then(step);
        switch (press) {
        case Press::Background: Command1_Click(p); break;
        case Press::Reference: Command2_Click(p); break;
        case Press::Sample: MeasureByButton(p, 2); break;
        case Press::Monitor: MonitorLight(p); break;
        }
        EXPECT_TRUE(ran);
        EXPECT_TRUE(view.exposureSensitiveCommandsEnabled);
        // The window disables these commands for the exposure and enables them again, so the two
        // calls come in equal numbers.
        EXPECT_EQ(view.count("EnableExposureSensitiveCommands(0)"), view.count("EnableExposureSensitiveCommands(1)"));
        box.shown.clear();
    }
    // Between exposures they run again.
    Command4_Click(p);
    EXPECT_FALSE(p.m.SlotMeasured[1]);
    FILE_OPEN_Click(p);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(Workflow, JapaneseEditionSpeaksJapanese) {
    Program ja(editionFor(Language::Japanese, 380));
    ja.msg.setBackend(&box);
    UseScriptedInstrument(ja);
    // With neither light held, the background is asked for first; once the background is held, the
    // reference is asked for.
    MeasureByButton(ja, 1);
    ja.m.BackgroundValid = true;
    MeasureByButton(ja, 1);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "ﾊﾞｯｸｸﾞﾗﾝﾄﾞを測定して下さい。");
    EXPECT_EQ(box.shown[0].title, "MIRA-LX ｴﾗｰ");
    EXPECT_EQ(box.shown[1].text, "ﾘﾌｧﾚﾝｽを測定して下さい。");
}

// ---------------------------------------------------------------- selection and clearing

TEST_F(Workflow, TheProgramHoldsTheSelectionAndTheWindowShowsIt) {
    p.m.SlotMeasured[2] = p.m.SlotMeasured[9] = true;
    // Selecting slot 9 also places the cursor at (500, 0) and shows slot 9's chromaticity. Slot 11
    // lies outside the slots and selects none (0).
    SelectSlot(p, 9);
    EXPECT_EQ(GetOption(p), 9);
    EXPECT_EQ(view.selectedOption, 9);
    // Selecting a slot places the cursor and shows the slot's chromaticity.
    EXPECT_TRUE(view.called("PlaceCursor(500,0)"));
    EXPECT_TRUE(view.called("ShowSlotChroma(9)"));
    SelectSlot(p, 11);
    EXPECT_EQ(GetOption(p), 0);
    EXPECT_EQ(view.selectedOption, 0);
    const struct {
        int from, expected;
    } steps[] = {{9, 2}, {2, 9}, {1, 9}, {3, 2}};
    for (const auto& s : steps) {
        int slot = s.from;
        SelectPreviousSlot(p, slot);
        EXPECT_EQ(slot, s.expected) << "from " << s.from;
        EXPECT_EQ(GetOption(p), s.expected);
        EXPECT_EQ(view.selectedOption, s.expected);
    }
    p.m.SlotMeasured.fill(false);
    int slot = 4;
    // With no measured slot, the selection becomes 0.
    SelectPreviousSlot(p, slot);
    EXPECT_EQ(GetOption(p), 0);
}

TEST_F(Workflow, DataClearResetsTheClearedSlotOnly) {
    takeBackgroundAndReference();
    for (int s : {1, 3, 5}) measureSlot(s, 10.0 * s);
    for (int s : {1, 3, 5}) {
        p.m.SlotColor[s].LStar = 60 + s;
        p.m.SlotInfo[s].TestNo = "Sample " + std::to_string(s);
        p.m.SlotInfo[s].Notes1 = "note";
    }
    const ColorRecord colour1 = p.m.SlotColor[1];
    const ColorRecord colour5 = p.m.SlotColor[5];
    // Slot 3 is cleared to its default name "Data 3", empty notes, date 0 and the default colour.
    // The selection moves to slot 1, the measured slot below it, and slots 1 and 5 keep
    // everything.
    SelectSlot(p, 3);
    Command4_Click(p);

    EXPECT_EQ(GetOption(p), 1);
    EXPECT_FALSE(p.m.SlotMeasured[3]);
    for (double v : p.m.SlotReflectance[3]) ASSERT_EQ(v, 0.0);
    EXPECT_EQ(p.m.SlotColor[3], ColorRecord{});
    EXPECT_EQ(p.m.SlotInfo[3], (SlotInfoRecord{"Data 3", "", "", 0}));
    // The slot selected afterwards keeps its name and colour values.
    EXPECT_TRUE(p.m.SlotMeasured[1]);
    EXPECT_EQ(p.m.SlotInfo[1].TestNo, "Sample 1");
    EXPECT_EQ(p.m.SlotInfo[1].Notes1, "note");
    EXPECT_EQ(p.m.SlotColor[1], colour1);
    EXPECT_EQ(p.m.SlotColor[5], colour5);
    EXPECT_NEAR(p.m.SlotReflectance[5][0], 50, 1e-12);
}

TEST_F(Workflow, DataClearOfTheOnlyMeasuredSlotLeavesNoneSelected) {
    takeBackgroundAndReference();
    measureSlot(3, 10);
    Command4_Click(p);
    EXPECT_EQ(GetOption(p), 0);
    EXPECT_FALSE(p.m.SlotMeasured[3]);
    // A second press with nothing selected leaves the selection at 0 and shows no fault.
    Command4_Click(p); // nothing selected: nothing to clear, no fault
    EXPECT_EQ(GetOption(p), 0);
}

TEST_F(Workflow, DataClearInTheLightViewsClearsOnlyTheLight) {
    takeBackgroundAndReference();
    measureSlot(2, 10);
    // In both light views Data Clear zeroes only the sample light; slot 2 and the selection stay.
    for (DisplayModeValue mode : {ModeLightGraph, ModeLightText}) {
        p.m.Light.Sample.fill(5);
        p.m.DisplayMode = mode;
        Command4_Click(p);
        for (double v : p.m.Light.Sample) ASSERT_EQ(v, 0.0);
        EXPECT_TRUE(p.m.SlotMeasured[2]);
        EXPECT_EQ(GetOption(p), 2);
    }
}

TEST_F(Workflow, AllClearEmptiesSlotsButKeepsBackgroundAndReference) {
    takeBackgroundAndReference();
    for (int s : {2, 7}) measureSlot(s, 20);
    p.m.SlotInfo[7].TestNo = "Mirror";
    p.m.SlotThickness[7] = 512;
    p.m.StockCount = 2;
    const LightSpectra light = p.m.Light;

    // Cancel keeps every slot. No new answer is scripted before the second press, yet that press
    // clears, so the Cancel served only the first question.
    box.answer(AnswerCancel);
    allclear_bt_Click(p);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "All data are cleared. Are you all right?");
    EXPECT_EQ(box.shown[0].dlgtype, 33);
    EXPECT_EQ(box.shown[0].title, "ALL CLEAR");
    EXPECT_TRUE(p.m.SlotMeasured[7]);

    allclear_bt_Click(p);
    // All Clear resets every slot's name, thickness and colour and zeroes the sample light. It
    // keeps the background, the reference, their flags and StockCount, so a measurement can follow
    // straight away.
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_FALSE(p.m.SlotMeasured[s]);
        EXPECT_EQ(p.m.SlotInfo[s].TestNo, DefaultSlotName(s));
        EXPECT_EQ(p.m.SlotThickness[s], 0);
        EXPECT_EQ(p.m.SlotColor[s], ColorRecord{});
    }
    EXPECT_EQ(GetOption(p), 0);
    for (double v : p.m.Light.Sample) ASSERT_EQ(v, 0.0);
    EXPECT_EQ(p.m.Light.Background, light.Background);
    EXPECT_EQ(p.m.Light.Reference, light.Reference);
    EXPECT_TRUE(p.m.BackgroundValid);
    EXPECT_TRUE(p.m.ReferenceValid);
    EXPECT_EQ(p.m.StockCount, 2);
    // A sample can follow at once.
    measureSlot(1, 15);
}

TEST(DefaultSlotName, CarriesTheBlankOfThePlainNumber) {
    // The name is "Data " followed by the number, so slot 10 reads "Data 10".
    EXPECT_EQ(DefaultSlotName(1), "Data 1");
    EXPECT_EQ(DefaultSlotName(10), "Data 10");
}

} // namespace
