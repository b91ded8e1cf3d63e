// The serial link's fault matrix: every command of the initialisation, the
// sampling set-up and an exposure meets each fault the simulated controller
// can play. Each press ends in its status and message, and afterwards the
// link and the shutters are fit for the next exposures: a reference, a
// background and a sample measured then send the frames of a fresh link and
// give the sample's reflectance a fresh link gives.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "measure/Program.h"
#include "startup/Startup.h"
#include "measure/Workflow.h"
#include "settings/SamplingSettings.h"
#include "sim/SimController.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"

using namespace mira;
using sim::Fault;
using sim::Frame;

namespace {

constexpr std::uint8_t kShutter = 0xA5, kStart = 0xC3, kReadout = 0xB4, kQuit = 0x69;
constexpr std::uint8_t kVersion = 0xE1, kSampling = 0x96, kHiScan = 0x87;

Frame shutter(int b) { return {kShutter, static_cast<std::uint8_t>(b), 0, 0}; }
const Frame kStart1{kStart, 1, 1, 0};
const Frame kReadout1{kReadout, 0, 1, 0};

// What a fresh link sends for a reference, a background and a sample.
const std::vector<Frame> kReferenceFrames = {shutter(0x02), kStart1, kReadout1, shutter(0x0A)};
const std::vector<Frame> kBackgroundFrames = {shutter(0x09), shutter(0x01), kStart1, kReadout1, shutter(0x09),
                                              shutter(0x0A)};

// A fault for the nth frame of a command from now on, `times` frames in a row.
struct Inject {
    std::uint8_t command;
    int nth;
    Fault fault;
    int times = 1;
};

enum class Press { Background, Reference, Sample };

// The message a press shows for a link status ("" for none), and its style.
struct Shown {
    std::string text;
    long style = 0;
};
Shown messageFor(Press press, int status) {
    const std::string error = "An error occurerd while getting data";
    const long style = press == Press::Sample ? 16 : 48;
    if (status == MeasureOk) return {};
    if (status == MeasureSaturated) return {"Please lower Light intensity", 48};
    if (press == Press::Sample && status == -1) return {error, style};
    return {error + (status >= 0 ? " " : "") + std::to_string(status), style};
}

// The program's logic started over COM5, which leads to the simulated
// controller, with a short reply time-out so that unanswered commands cost
// little time.
class SerialFaults : public ::testing::Test {
protected:
    static constexpr int kReplyTimeoutMs = 250;

    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(test::LinkCom5ToSimulator(sim, dir.path().toStdString()));
        folder.emplace(dir.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(test::WriteStartFiles(ed, 5));
    }

    // A program started in the folder (a fresh serial link), its start-up messages kept.
    Program& start() {
        prog.reset();
        prog.emplace(ed);
        Program& p = *prog;
        box.shown.clear();
        p.msg.setBackend(&box);
        p.seams.sleep = [](int) {};
        p.seams.now = [] { return 45000.5; };
        p.seams.replyTimeoutMs = kReplyTimeoutMs;
        FormLoad(p);
        return p;
    }

    // A program whose start-up went well, with the sample reflectance a fresh link gives.
    Program& started() {
        Program& p = start();
        EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
        EXPECT_EQ(p.m.ControllerError, 0);
        fresh = measureAfterwards(p);
        return p;
    }

    // A reference first (it sends no light-shutter command of its own, so it
    // shows a light shutter left closed), then a background and a sample of
    // 800 nm film into slot 1: the frames a fresh link sends, no message.
    ReflSpectrum measureAfterwards(Program& p) {
        sim.clearFrames();
        box.shown.clear();
        sim.setStage(sim::Stage::Reference);
        Command2_Click(p);
        Command1_Click(p);
        sim.setStage(sim::Stage::Sample);
        sim.setFilmThickness(800);
        EXPECT_TRUE(MeasureSlot(p, 1));
        for (const auto& b : box.shown) ADD_FAILURE() << "the next exposures showed: " << b.text;
        std::vector<Frame> expected = kReferenceFrames;
        expected.insert(expected.end(), kBackgroundFrames.begin(), kBackgroundFrames.end());
        expected.insert(expected.end(), kReferenceFrames.begin(), kReferenceFrames.end());
        EXPECT_EQ(sim.frames(), expected) << "the next exposures send other frames than a fresh link";
        return p.m.SlotReflectance[1];
    }

    // The sample's reflectance matches a fresh link's to within the detector's noise.
    void expectFreshValues(const ReflSpectrum& after) {
        double worst = 0;
        int at = 0;
        for (int w = 420; w <= 770; ++w) {
            const double d = std::fabs(after[size_t(w - 380)] - fresh[size_t(w - 380)]);
            if (d > worst) worst = d, at = w;
        }
        EXPECT_LT(worst, 0.5) << "percent at " << at << " nm";
    }

    // The faults of one press; each counts its frames from the press's first.
    void inject(const std::vector<Inject>& faults) {
        std::map<std::uint8_t, int> queued;
        for (const Inject& f : faults) {
            int& q = queued[f.command];
            sim.failNext(f.command, f.fault, f.times, f.nth - 1 - q);
            q = f.nth - 1 + f.times;
        }
    }

    const Edition& ed = editionFor(Language::English, 380);
    sim::SimController sim;
    QTemporaryDir dir;
    std::optional<test::InFolder> folder;
    test::ScriptedMsgBox box;
    std::optional<Program> prog;
    ReflSpectrum fresh{};
};

struct ExposureCase {
    const char* name;
    Press press;
    std::vector<Inject> faults;
    int status;
    int lastShutter = 0x0A; // the last shutter byte sent by the failed press
};

} // namespace

// Every command of an exposure meets each fault it can meet.
class SerialExposureFaults : public SerialFaults {
protected:
    void runCases(const std::vector<ExposureCase>& cases) {
        Program& p = started();
        for (const ExposureCase& c : cases) {
            SCOPED_TRACE(std::string(c.press == Press::Background  ? "background: "
                                     : c.press == Press::Reference ? "reference: "
                                                                   : "sample: ") +
                         c.name);
            if (c.press == Press::Sample) {
                // A sample needs a background and a reference first.
                Command1_Click(p);
                sim.setStage(sim::Stage::Reference);
                Command2_Click(p);
                sim.setStage(sim::Stage::Sample);
            }
            sim.clearFrames();
            box.shown.clear();
            inject(c.faults);
            bool kept = false;
            switch (c.press) {
            case Press::Background:
                Command1_Click(p);
                kept = p.m.BackgroundValid;
                break;
            case Press::Reference:
                sim.setStage(sim::Stage::Reference);
                Command2_Click(p);
                kept = p.m.ReferenceValid;
                break;
            case Press::Sample:
                kept = MeasureSlot(p, 2);
                break;
            }
            const Shown want = messageFor(c.press, c.status);
            if (want.text.empty()) {
                EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
            } else {
                ASSERT_EQ(box.shown.size(), 1u);
                EXPECT_EQ(box.shown[0].text, want.text);
                EXPECT_EQ(box.shown[0].dlgtype, want.style);
            }
            // Only a usable spectrum counts: a saturated dark does not.
            const bool usable = c.status == MeasureOk || (c.status == MeasureSaturated && c.press != Press::Background);
            EXPECT_EQ(kept, usable);
            const std::vector<int> shutters = sim.shutterBytes();
            ASSERT_FALSE(shutters.empty());
            EXPECT_EQ(shutters.back(), c.lastShutter);
            expectFreshValues(measureAfterwards(p));
        }
    }
};

TEST_F(SerialExposureFaults, Background) {
    runCases({
        {"light shutter unanswered", Press::Background, {{kShutter, 1, Fault::Silence}}, -15},
        {"noise instead of the light shutter's reply", Press::Background, {{kShutter, 1, Fault::Garbage}}, -15},
        {"light shutter refused", Press::Background, {{kShutter, 1, Fault::ReqErr}}, MeasureOk},
        {"light shutter unanswered, and its return too", Press::Background,
         {{kShutter, 1, Fault::Silence}, {kShutter, 2, Fault::Silence}}, -15, 0x09},
        {"eyepiece shutter unanswered", Press::Background, {{kShutter, 2, Fault::Silence}}, -15},
        {"start unanswered, quit confirmed", Press::Background, {{kStart, 1, Fault::Silence}}, -15},
        {"start unanswered, both quits unanswered", Press::Background,
         {{kStart, 1, Fault::Silence}, {kQuit, 1, Fault::Silence, 2}}, -3},
        {"start refused", Press::Background, {{kStart, 1, Fault::ReqErr}}, -3},
        {"noise before the start's reply", Press::Background, {{kStart, 1, Fault::GarbageBefore}}, -3},
        {"read-out unanswered", Press::Background, {{kReadout, 1, Fault::Silence}}, -4},
        {"read-out refused", Press::Background, {{kReadout, 1, Fault::ReqErr}}, -4},
        {"line cut in the read-out", Press::Background, {{kReadout, 1, Fault::CutLine}}, -4},
        {"read-out ends inside a block", Press::Background, {{kReadout, 1, Fault::ShortReadout}}, -4},
        {"noise before the read-out", Press::Background, {{kReadout, 1, Fault::GarbageBefore}}, -4},
        {"read-out unanswered, and the eyepiece shutter's return too", Press::Background,
         {{kReadout, 1, Fault::Silence}, {kShutter, 3, Fault::Silence}}, -4, 0x09},
        {"eyepiece shutter's return unanswered", Press::Background, {{kShutter, 3, Fault::Silence}}, -15},
        {"light shutter's return unanswered", Press::Background, {{kShutter, 4, Fault::Silence}}, -15},
        {"noise instead of the light shutter's return", Press::Background, {{kShutter, 4, Fault::Garbage}}, -15},
    });
}

TEST_F(SerialExposureFaults, Reference) {
    runCases({
        {"eyepiece shutter unanswered", Press::Reference, {{kShutter, 1, Fault::Silence}}, -15},
        {"eyepiece shutter refused", Press::Reference, {{kShutter, 1, Fault::ReqErr}}, MeasureOk},
        {"start unanswered, the first quit too", Press::Reference,
         {{kStart, 1, Fault::Silence}, {kQuit, 1, Fault::Silence}}, -15},
        {"start unanswered, both quits refused", Press::Reference,
         {{kStart, 1, Fault::Silence}, {kQuit, 1, Fault::ReqErr, 2}}, -3},
        {"noise instead of the start's reply", Press::Reference, {{kStart, 1, Fault::Garbage}}, -15},
        {"saturated", Press::Reference, {{kStart, 1, Fault::Saturate}}, MeasureSaturated},
        {"read-out ends inside a block", Press::Reference, {{kReadout, 1, Fault::ShortReadout}}, -4},
        {"read-out unanswered, and the eyepiece shutter's return too", Press::Reference,
         {{kReadout, 1, Fault::Silence}, {kShutter, 2, Fault::Silence}}, -4, 0x0A},
        {"eyepiece shutter's return unanswered", Press::Reference, {{kShutter, 2, Fault::Silence}}, -15},
    });
}

TEST_F(SerialExposureFaults, Sample) {
    runCases({
        {"eyepiece shutter unanswered", Press::Sample, {{kShutter, 1, Fault::Silence}}, -15},
        {"noise before the eyepiece shutter's reply", Press::Sample, {{kShutter, 1, Fault::GarbageBefore}},
         MeasureOk},
        {"start refused", Press::Sample, {{kStart, 1, Fault::ReqErr}}, -3},
        {"saturated", Press::Sample, {{kStart, 1, Fault::Saturate}}, MeasureSaturated},
        {"line cut in the read-out", Press::Sample, {{kReadout, 1, Fault::CutLine}}, -4},
        {"read-out refused", Press::Sample, {{kReadout, 1, Fault::ReqErr}}, -4},
        {"eyepiece shutter's return unanswered", Press::Sample, {{kShutter, 2, Fault::Silence}}, -15},
    });
}

// Every command of the initialisation: start-up shows the controller error,
// and the next start of the program initialises the controller and measures
// as a fresh one.
TEST_F(SerialFaults, Initialisation) {
    struct Case {
        const char* name;
        Inject fault;
        int status;
        const char* version;
    };
    const Case cases[] = {
        {"version unanswered", {kVersion, 1, Fault::Silence}, -15, ""},
        {"noise instead of the version", {kVersion, 1, Fault::Garbage}, -15, ""},
        {"version refused", {kVersion, 1, Fault::ReqErr}, 0, "ERROR"},
        {"sampling unanswered", {kSampling, 1, Fault::Silence}, -4, "H8-SIM Ver1.00"},
        {"noise instead of the sampling's reply", {kSampling, 1, Fault::Garbage}, -4, "H8-SIM Ver1.00"},
        {"sampling refused", {kSampling, 1, Fault::ReqErr}, 0, "H8-SIM Ver1.00"},
        {"high-speed scan unanswered", {kHiScan, 1, Fault::Silence}, -5, "H8-SIM Ver1.00"},
        {"light shutter unanswered", {kShutter, 1, Fault::Silence}, -6, "H8-SIM Ver1.00"},
        {"eyepiece shutter unanswered", {kShutter, 2, Fault::Silence}, -7, "H8-SIM Ver1.00"},
    };
    started(); // the values of a fresh link
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inject({c.fault});
        Program& p = start();
        EXPECT_EQ(p.m.ControllerError, c.status);
        EXPECT_EQ(p.m.ControllerVersion, c.version);
        if (c.status == 0) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_TRUE(p.m.ControllerReady);
        } else {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, "Communication device error");
            EXPECT_EQ(box.shown[0].title, "Controller error");
            EXPECT_EQ(box.shown[0].dlgtype, 16);
            EXPECT_FALSE(p.m.ControllerReady);
        }
        Program& again = start();
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(again.m.ControllerError, 0);
        expectFreshValues(measureAfterwards(again));
    }
}

// The sampling set-up (the sampling dialog's send): an unanswered command is
// reported and changes nothing, so the next exposures measure as before.
TEST_F(SerialFaults, SamplingSetUp) {
    struct Case {
        const char* name;
        Fault fault;
        bool sent;
    };
    const Case cases[] = {
        {"unanswered", Fault::Silence, false},
        {"noise instead of the reply", Fault::Garbage, false},
        {"noise before the reply", Fault::GarbageBefore, true},
    };
    Program& p = started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        sim.failNext(kSampling, c.fault);
        EXPECT_EQ(SendSampling(p), c.sent);
        if (c.sent) {
            EXPECT_TRUE(box.shown.empty());
        } else {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, "An error occurred while sampling setting");
            EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
        }
        expectFreshValues(measureAfterwards(p));
    }
}
