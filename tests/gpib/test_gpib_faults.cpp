// The GPIB link's fault matrix: every call of an exposure fails in turn (its
// library status, or a poll byte the link does not accept), in a background,
// a reference and a sample. Each press ends in its status and messages, the
// instrument is back at rest (only the lamp on), and the next exposures send
// the calls of a fresh link and give the sample's reflectance a fresh link
// gives. The same for every step of the initialisation (followed by a new
// start of the program) and for the sampling set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gpib/GpibTestSupport.h"
#include "measure/Program.h"
#include "startup/Startup.h"
#include "measure/Workflow.h"
#include "settings/SamplingSettings.h"
#include "sim/gpib/SimU2gpControl.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"

using namespace mira;

namespace {

constexpr std::int32_t kTimeout = 53;
constexpr std::int32_t kNoServiceRequest = -1;
constexpr int kAtRest = 1; // the lamp on, both shutters off
constexpr int kLightShutterOn = 2;

// The platform message of a link status at a step ("" for none).
std::string gpibBox(std::int32_t status, int step) {
    const char* text = status == kTimeout ? "GP-IB communication timeout error"
                       : status == kNoServiceRequest ? "GP-IB communication SRQ error"
                                                     : "Controller error";
    return std::string(text) + " Controller error(" + (status >= 0 ? " " : "") + std::to_string(status) + ". " +
           std::to_string(step) + ")";
}

const std::string kOpenLightShutter = "gp_wrt( 15,LRKSHT 0    )";

enum class Press { Background, Reference, Sample };

// One failing call: the nth call of `function` counted from the start of the
// press (a background's count first, then a reference's or a sample's; 0
// where that press has no such call), or with no function the nth poll
// delivering `poll`.
struct Step {
    const char* name;
    const char* function;
    int backgroundNth;
    int otherNth;
    std::int32_t status; // the failing call's status, or the poll byte
    int messageStep;      // 0: the link shows no message of its own
    std::int32_t messageStatus;
    bool dataRead = false; // the spectrum is read and converted all the same
};

// In the order of an exposure.
const Step kSteps[] = {
    {"light shutter closed: write", "gp_wrt", 1, 0, kTimeout, 300, kTimeout},
    {"lamp off: write", "gp_wrt", 2, 1, kTimeout, 200, kTimeout},
    {"lamp off: service request", "gp_wsrq", 1, 1, kNoServiceRequest, 201, kNoServiceRequest},
    {"lamp off: poll", "gp_rds", 1, 1, kTimeout, 203, kTimeout},
    {"lamp off: poll byte", "", 1, 1, 194, 204, 0},
    {"eyepiece shutter open: write", "gp_wrt", 3, 2, kTimeout, 400, kTimeout},
    {"eyepiece shutter open: service request", "gp_wsrq", 2, 2, kNoServiceRequest, 400, kNoServiceRequest},
    {"eyepiece shutter open: poll", "gp_rds", 2, 2, kTimeout, 0, 0},
    {"eyepiece shutter open: poll byte", "", 2, 2, 194, 0, 0},
    {"trigger", "gp_trg", 1, 1, kTimeout, 0, 0},
    {"service request after the trigger", "gp_wsrq", 3, 3, kNoServiceRequest, 500, kNoServiceRequest, true},
    {"poll after the trigger", "gp_rds", 3, 3, kTimeout, 501, 0},
    {"poll byte after the trigger", "", 3, 3, 64, 501, 0},
    {"read-out request", "gp_wrt", 4, 3, kTimeout, 0, 0},
    {"read-out transfer", "gp_tfrin", 1, 1, kTimeout, 0, 0},
    {"eyepiece shutter back: write", "gp_wrt", 5, 4, kTimeout, 400, kTimeout},
    {"eyepiece shutter back: service request", "gp_wsrq", 4, 4, kNoServiceRequest, 400, kNoServiceRequest},
    {"eyepiece shutter back: poll", "gp_rds", 4, 4, kTimeout, 0, 0},
    {"eyepiece shutter back: poll byte", "", 4, 4, 194, 0, 0},
    {"lamp on: write", "gp_wrt", 6, 5, kTimeout, 200, kTimeout},
    {"lamp on: service request", "gp_wsrq", 5, 5, kNoServiceRequest, 201, kNoServiceRequest},
    {"lamp on: poll", "gp_rds", 5, 5, kTimeout, 203, kTimeout},
    {"lamp on: poll byte", "", 5, 5, 194, 204, 0},
    {"light shutter opened: write", "gp_wrt", 7, 0, kTimeout, 300, kTimeout},
};

// The simulated library with the program's logic over the GPIB link (no window).
class GpibFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.load()) << sim.error().toStdString();
        sim.reset();
        test::WriteStartFiles(ed, 0);
    }

    // A program started in the folder (a fresh link), its messages kept.
    Program& start() {
        prog.reset();
        prog.emplace(ed);
        Program& p = *prog;
        box.shown.clear();
        platform.clear();
        p.msg.setBackend(&box);
        p.seams.sleep = [](int) {};
        p.seams.now = [] { return 45000.5; };
        p.seams.platformError = [this](const std::string& text, const std::string&) { platform.push_back(text); };
        FormLoad(p);
        return p;
    }

    // A program whose start-up went well, with the sample reflectance a fresh link gives.
    Program& started() {
        Program& p = start();
        EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
        EXPECT_TRUE(platform.empty()) << platform[0];
        EXPECT_EQ(p.m.ControllerError, 0);
        fresh = measureAfterwards(p);
        return p;
    }

    // A reference first (it switches no light shutter of its own, so it shows
    // one left closed), then a background and a sample of 450 nm film into
    // slot 1: the calls of a fresh link (after `before`), no message, the
    // instrument at rest.
    ReflSpectrum measureAfterwards(Program& p, const Log& before = {}) {
        sim.clearLog();
        box.shown.clear();
        platform.clear();
        sim.setStage(1);
        Command2_Click(p);
        Command1_Click(p);
        sim.setStage(2);
        sim.setFilm(450);
        EXPECT_TRUE(MeasureSlot(p, 1));
        for (const auto& b : box.shown) ADD_FAILURE() << "the next exposures showed: " << b.text;
        for (const auto& t : platform) ADD_FAILURE() << "the next exposures showed: " << t;
        Log expected = before;
        for (bool background : {false, true, false}) {
            const Log calls = measurementCalls(background);
            expected.insert(expected.end(), calls.begin(), calls.end());
        }
        EXPECT_EQ(sim.log(), expected) << "the next exposures make other calls than a fresh link";
        EXPECT_EQ(sim.switches(), kAtRest);
        return p.m.SlotReflectance[1];
    }

    // The sample's reflectance matches a fresh link's to within the detector's
    // noise (a dark reference puts it off by orders of magnitude).
    void expectFreshValues(const ReflSpectrum& after) {
        double worst = 0;
        int at = 0;
        for (int w = 420; w <= 770; ++w) {
            const double d = std::fabs(after[size_t(w - 380)] - fresh[size_t(w - 380)]);
            if (d > worst) worst = d, at = w;
        }
        EXPECT_LT(worst, 1.0) << "percent at " << at << " nm";
    }

    // Presses `press` and checks its messages and what it kept; true when the spectrum counts.
    void pressAndExpectFailure(Program& p, Press press, const std::vector<std::string>& platformBoxes) {
        box.shown.clear();
        platform.clear();
        bool kept = true;
        switch (press) {
        case Press::Background:
            Command1_Click(p);
            kept = p.m.BackgroundValid;
            break;
        case Press::Reference:
            sim.setStage(1);
            Command2_Click(p);
            kept = p.m.ReferenceValid;
            break;
        case Press::Sample:
            sim.setStage(2);
            kept = MeasureSlot(p, 2);
            break;
        }
        EXPECT_FALSE(kept);
        EXPECT_EQ(platform, platformBoxes);
        ASSERT_EQ(box.shown.size(), 1u);
        // The link's -1, as each press words it.
        if (press == Press::Sample) {
            EXPECT_EQ(box.shown[0].text, "An error occurerd while getting data");
            EXPECT_EQ(box.shown[0].dlgtype, 16);
        } else {
            EXPECT_EQ(box.shown[0].text, "An error occurerd while getting data-1");
            EXPECT_EQ(box.shown[0].dlgtype, 48);
        }
    }

    const Edition& ed = editionFor(Language::English, 380);
    test::TempDir dir;
    test::InFolder folder{dir.path};
    test::SimGpib sim;
    test::ScriptedMsgBox box;
    std::vector<std::string> platform;
    std::optional<Program> prog;
    ReflSpectrum fresh{};
};

} // namespace

TEST_F(GpibFaults, EveryCallOfAnExposure) {
    Program& p = started();
    for (const Press press : {Press::Background, Press::Reference, Press::Sample}) {
        for (const Step& s : kSteps) {
            const int nth = press == Press::Background ? s.backgroundNth : s.otherNth;
            if (nth == 0) continue;
            SCOPED_TRACE(std::string(press == Press::Background  ? "background: "
                                     : press == Press::Reference ? "reference: "
                                                                 : "sample: ") +
                         s.name);
            if (press == Press::Sample) {
                sim.setStage(1);
                Command1_Click(p);
                Command2_Click(p);
            }
            sim.clearLog();
            if (*s.function)
                sim.fail(s.function, nth, s.status);
            else
                sim.scriptPoll(nth, s.status);
            std::vector<std::string> shown;
            if (s.messageStep) shown.push_back(gpibBox(s.messageStatus, s.messageStep));
            pressAndExpectFailure(p, press, shown);
            EXPECT_EQ(sim.switches(), kAtRest);
            if (press == Press::Background) {
                EXPECT_EQ(p.m.Light.Background[100] != 0, s.dataRead);
            }
            expectFreshValues(measureAfterwards(p));
        }
    }
}

// Too much light: the reference and the sample are kept with a warning, and
// the exposures after them are a fresh link's.
TEST_F(GpibFaults, SaturatedExposures) {
    Program& p = started();
    for (const bool reference : {true, false}) {
        SCOPED_TRACE(reference ? "reference" : "sample");
        box.shown.clear();
        sim.saturateNext(1);
        if (reference) {
            sim.setStage(1);
            Command2_Click(p);
            EXPECT_TRUE(p.m.ReferenceValid);
        } else {
            sim.setStage(2);
            EXPECT_TRUE(MeasureSlot(p, 2));
        }
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, "Please lower Light intensity");
        EXPECT_TRUE(platform.empty());
        EXPECT_EQ(sim.switches(), kAtRest);
        expectFreshValues(measureAfterwards(p));
    }
}

// A light shutter that cannot be opened again, even on the way back to
// rest, is opened by the next exposure before anything else.
TEST_F(GpibFaults, ALightShutterLeftClosedIsOpenedByTheNextExposure) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> writes; // the failing writes of the background
        std::vector<std::string> platform;
    };
    const Case cases[] = {
        {"light shutter opened: write, and again on the way back", {{"gp_wrt", 7}, {"gp_wrt", 8}},
         {gpibBox(kTimeout, 300)}},
        {"lamp off: write, and the light shutter on the way back", {{"gp_wrt", 2}, {"gp_wrt", 4}},
         {gpibBox(kTimeout, 200)}},
    };
    Program& p = started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearLog();
        for (const auto& [function, nth] : c.writes) sim.fail(function, nth, kTimeout);
        pressAndExpectFailure(p, Press::Background, c.platform);
        EXPECT_EQ(sim.switches(), kAtRest | kLightShutterOn);
        expectFreshValues(measureAfterwards(p, {kOpenLightShutter}));
    }
    // Once open, the exposures are a fresh link's again.
    expectFreshValues(measureAfterwards(p));
}

// Every step of the initialisation: start-up's controller error, then a new
// start of the program initialises the instrument and measures as a fresh one.
TEST_F(GpibFaults, EveryStepOfTheInitialisation) {
    struct Case {
        const char* function; // "" for a poll byte
        int nth;
        std::int32_t status;
        int result;
    };
    const Case cases[] = {
        {"gp_init", 1, kTimeout, 3}, {"gp_delm", 1, 2, 1},      {"gp_delm", 2, 2, 1},
        {"gp_tmout", 1, 60, 1},      {"gp_cli", 2, 60, 1},      {"gp_ren", 1, 61, 1},
        {"gp_clr", 1, kTimeout, 2},  {"gp_wsrq", 1, -1, 2},     {"gp_wrt", 1, kTimeout, 2},
        {"gp_wrt", 2, kTimeout, 2},  {"gp_wrt", 3, kTimeout, 2}, {"gp_wsrq", 2, -1, 2},
        {"gp_rds", 2, kTimeout, 2},  {"", 2, 64, 2},            {"gp_wrt", 4, kTimeout, 2},
        {"gp_wrt", 5, kTimeout, 2},  {"gp_wsrq", 3, -1, 2},     {"gp_rds", 3, kTimeout, 2},
        {"", 3, 64, 2},
    };
    started();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " #" + std::to_string(c.nth));
        if (*c.function)
            sim.fail(c.function, c.nth, c.status);
        else
            sim.scriptPoll(c.nth, c.status);
        Program& failed = start();
        EXPECT_EQ(failed.m.ControllerError, c.result);
        EXPECT_FALSE(failed.m.ControllerReady);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, "Communication device error");
        EXPECT_EQ(box.shown[0].title, "Controller error");
        Program& again = start();
        ASSERT_EQ(again.m.ControllerError, 0);
        expectFreshValues(measureAfterwards(again));
    }
}

// The sampling set-up (the sampling dialog's send): a failed write is
// reported, and the next exposures measure as before.
TEST_F(GpibFaults, SamplingSetUp) {
    Program& p = started();
    for (int nth : {1, 2}) {
        SCOPED_TRACE(nth == 1 ? "sampling time" : "averaging count");
        box.shown.clear();
        sim.fail("gp_wrt", nth, kTimeout);
        EXPECT_FALSE(SendSampling(p));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, "An error occurred while sampling setting");
        EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
        expectFreshValues(measureAfterwards(p));
    }
}
