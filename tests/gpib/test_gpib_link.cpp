// The GPIB link against the simulated adapter library, which the program
// finds by name (U2GPLIB) on the loader's path: the initialisation and its
// step numbers, the device commands of a measurement, the poll bytes, the
// read-out conversion, the program started over GPIB, and (run without the
// library, or with one that lacks a call) the failed initialisation.
#include <gtest/gtest.h>

#include <QLibrary>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gpib/GpibTestSupport.h"
#include "instrument/GpibLink.h"
#include "instrument/Links.h"
#include "measure/Program.h"
#include "startup/Startup.h"
#include "measure/Workflow.h"
#include "sim/Optics.h"
#include "sim/gpib/SimU2gpControl.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"

using namespace mira;

namespace {

struct PlatformBox {
    std::string text;
    std::string title;
};

// A program with the GPIB link over the simulated library, its platform
// message box recorded.
class GpibSim : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.load()) << sim.error().toStdString();
        sim.reset();
        p.m.ControllerReady = true;
        p.seams.platformError = [this](const std::string& text, const std::string& title) {
            boxes.push_back({text, title});
        };
        link = MakeGpibLink(p);
    }
    // The calls after the initialisation, with the log emptied.
    void initialised() {
        ASSERT_EQ(link->init(), 0);
        ASSERT_TRUE(boxes.empty());
        sim.clearLog();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& b : boxes) t.push_back(b.text);
        return t;
    }

    test::SimGpib sim;
    Program p{editionFor(Language::English, 380)};
    std::vector<PlatformBox> boxes;
    std::unique_ptr<InstrumentLink> link;
};

} // namespace

TEST_F(GpibSim, InitialisesTheInstrumentStepByStepThenSendsTheSampling) {
    EXPECT_EQ(link->init(), 0);
    EXPECT_EQ(sim.log(), kInitCalls);
    EXPECT_TRUE(boxes.empty());

    sim.clearLog();
    EXPECT_EQ(link->setSampling(3000, 1), 0);
    EXPECT_EQ(sim.log(), (Log{"gp_wrt( 15,INTGTM 3000)", "gp_wrt( 15,INTGCT 1)"}));

    // A failed first write returns its status and skips the second.
    sim.clearLog();
    sim.fail("gp_wrt", 1, 53);
    EXPECT_EQ(link->setSampling(100, 1), 53);
    EXPECT_EQ(sim.log(), (Log{"gp_wrt( 15,INTGTM 100)"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GpibSim, EachFailingInitialisationStepShowsItsStepAndReturnsItsGroup) {
    struct Case {
        const char* function;
        int nth;           // which call of it fails
        std::int32_t status;
        int pollNth;       // a poll byte scripted for this poll (0: none)
        int pollValue;
        int result;
        std::size_t calls;   // how many calls reached the bus
        const char* message; // "" for none
    };
    const Case cases[] = {
        {"gp_init", 1, 53, 0, 0, 3, 1, "GP-IB communication timeout error Controller error( 53. 100)"},
        {"gp_delm", 1, 2, 0, 0, 1, 2, "GP-IB communication format error Controller error( 2. 101)"},
        {"gp_delm", 2, 2, 0, 0, 1, 3, "GP-IB communication format error Controller error( 2. 102)"},
        {"gp_tmout", 1, 60, 0, 0, 1, 4, "Communication device error Controller error( 60. 103)"},
        {"gp_cli", 1, 60, 0, 0, 0, 19, ""}, // the first clear does not count
        {"gp_cli", 2, 60, 0, 0, 1, 6, "Communication device error Controller error( 60. 104)"},
        {"gp_ren", 1, 61, 0, 0, 1, 7, "GP-IB communication overflow error Controller error( 61. 105)"},
        {"gp_clr", 1, 53, 0, 0, 2, 8, "GP-IB communication timeout error Controller error( 53. 106)"},
        {"gp_wsrq", 1, -1, 0, 0, 2, 9, "GP-IB communication SRQ error Controller error(-1. 107)"},
        {"gp_rds", 1, 53, 0, 0, 0, 19, ""}, // the first poll is not looked at
        {"", 0, 0, 1, 7, 0, 19, ""},
        {"gp_wrt", 1, 53, 0, 0, 2, 11, ""}, // INTGTM: no message of its own
        {"gp_wrt", 2, 53, 0, 0, 2, 12, ""}, // INTGCT
        {"gp_wrt", 3, 53, 0, 0, 2, 13, "GP-IB communication timeout error Controller error( 53. 200)"},
        {"gp_wsrq", 2, -1, 0, 0, 2, 14, "GP-IB communication SRQ error Controller error(-1. 201)"},
        {"gp_rds", 2, 53, 0, 0, 2, 15, "GP-IB communication timeout error Controller error( 53. 203)"},
        {"", 0, 0, 2, 64, 2, 15, "Controller error Controller error( 0. 204)"},
        {"gp_wrt", 4, 53, 0, 0, 2, 16, "GP-IB communication timeout error Controller error( 53. 300)"},
        {"gp_wrt", 5, 7, 0, 0, 2, 17, "GP-IB unexpected error Controller error( 7. 400)"},
        {"gp_wsrq", 3, -1, 0, 0, 2, 18, "GP-IB communication SRQ error Controller error(-1. 400)"},
        {"gp_rds", 3, 53, 0, 0, 2, 19, ""}, // the eyepiece shutter's poll fails silently
        {"", 0, 0, 3, 64, 2, 19, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " #" + std::to_string(c.nth) + " poll #" + std::to_string(c.pollNth));
        sim.reset();
        boxes.clear();
        if (*c.function) sim.fail(c.function, c.nth, c.status);
        if (c.pollNth) sim.scriptPoll(c.pollNth, c.pollValue);
        p.m.ControllerReady = true;
        link = MakeGpibLink(p);
        EXPECT_EQ(link->init(), c.result);
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].title, "MIRA-LX Error");
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        }
        // Nothing after the failing step reaches the bus.
        Log calls = kInitCalls;
        calls.resize(c.calls);
        EXPECT_EQ(sim.log(), calls);
    }
}

TEST_F(GpibSim, BackgroundAndSampleSendTheirCommandsInOrderAndGiveSensibleSpectra) {
    initialised();
    LightSpectrum dark{}, lamp{}, sample{};
    EXPECT_EQ(link->measure(0, dark), 0);
    EXPECT_EQ(sim.log(), measurementCalls(true));

    sim.clearLog();
    sim.setStage(1); // the reference glass
    EXPECT_EQ(link->measure(1, lamp), 0);
    EXPECT_EQ(sim.log(), measurementCalls(false));
    sim.setStage(2);
    sim.setFilm(450);
    EXPECT_EQ(link->measure(1, sample), 0);
    EXPECT_TRUE(boxes.empty());

    // Sampling 500 ms after the initialisation: a dark level near 180 counts
    // everywhere; the lamp through the glass well above it in the middle.
    for (std::size_t i = 0; i < dark.size(); ++i) {
        EXPECT_NEAR(dark[i], 182, 10) << i;
        EXPECT_GT(lamp[i], dark[i] - 5) << i;
    }
    const int at = 600 - 380 + 4; // 600 nm at the default shift
    EXPECT_GT(lamp[at] - dark[at], 100);
    // The sample's reflectance over the glass's follows the thin film.
    const double measured = (sample[at] - dark[at]) / (lamp[at] - dark[at]);
    const double expected = sim::optics::FilmReflectance(600, 450) / sim::optics::GlassReflectance(600);
    EXPECT_NEAR(measured, expected, 0.05 * expected);
}

TEST_F(GpibSim, PollByteAfterTheTriggerMustBeSixtySixOrSeventy) {
    struct Case {
        std::int32_t poll;
        bool accepted;
    };
    for (const Case c : {Case{66, true}, Case{70, true}, Case{0x10000 + 70, true}, Case{64, false},
                         Case{195, false}, Case{0, false}}) {
        SCOPED_TRACE(c.poll);
        initialised();
        sim.scriptPoll(3, c.poll); // after the lamp's and the eyepiece shutter's polls
        LightSpectrum s;
        s.fill(-5);
        const int status = link->measure(1, s);
        if (c.accepted) {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(sim.log(), measurementCalls(false));
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(texts(), (std::vector<std::string>{"Controller error Controller error( 0. 501)"}));
            // The exposure stops at the poll; the eyepiece shutter and the lamp go back to rest.
            Log upToPoll = measurementCalls(false);
            upToPoll.resize(9);
            for (const char* c : {"gp_wrt( 15,EPSHT 0,I)", "gp_wsrq(5)", "gp_rds( 15)", "gp_wrt( 15,PHILL 1,I   )",
                                  "gp_wsrq(5)", "gp_rds( 15)"})
                upToPoll.push_back(c);
            EXPECT_EQ(sim.log(), upToPoll);
            EXPECT_EQ(s[100], -5); // untouched
        }
        boxes.clear();
    }
}

TEST_F(GpibSim, MissingServiceRequestAfterTheTriggerReadsTheDataAndFailsEvenWhenSaturated) {
    for (const bool saturated : {false, true}) {
        SCOPED_TRACE(saturated ? "saturated" : "normal light");
        initialised();
        if (saturated) sim.saturateNext(1);
        sim.fail("gp_wsrq", 3, -1); // the wait after the trigger
        LightSpectrum s;
        s.fill(-5);
        EXPECT_EQ(link->measure(1, s), -1);
        EXPECT_EQ(texts(), (std::vector<std::string>{"GP-IB communication SRQ error Controller error(-1. 500)"}));
        Log expected = measurementCalls(false);
        expected.erase(expected.begin() + 8); // no poll
        EXPECT_EQ(sim.log(), expected);
        EXPECT_GT(s[100], 100); // read and converted all the same
        boxes.clear();
    }
}

TEST_F(GpibSim, FailuresDuringAMeasurementLeaveTheSpectrumStopTheCommandsAndReturnToRest) {
    // The way back to rest: what the exposure had switched, each command
    // tried whatever became of the one before, with no message of its own.
    const Log eyeBack = {"gp_wrt( 15,EPSHT 0,I)", "gp_wsrq(5)", "gp_rds( 15)"};
    const Log lampBack = {"gp_wrt( 15,PHILL 1,I   )", "gp_wsrq(5)", "gp_rds( 15)"};
    const Log lightBack = {"gp_wrt( 15,LRKSHT 0    )"};
    auto join = [](std::initializer_list<Log> parts) {
        Log l;
        for (const Log& p : parts) l.insert(l.end(), p.begin(), p.end());
        return l;
    };
    struct Case {
        const char* function;
        int nth;
        std::size_t calls; // how many calls of the exposure were made
        const char* message;
        Log rest;
    };
    const Case cases[] = {
        {"gp_wrt", 1, 1, "GP-IB communication timeout error Controller error( 53. 300)", lightBack}, // LRKSHT 1
        {"gp_wrt", 2, 2, "GP-IB communication timeout error Controller error( 53. 200)",
         join({lampBack, lightBack})}, // PHILL 0
        {"gp_wsrq", 2, 6, "GP-IB communication timeout error Controller error( 53. 400)",
         join({eyeBack, lampBack, lightBack})}, // EPSHT 1
        {"gp_trg", 1, 8, "", join({eyeBack, lampBack, lightBack})},
        {"gp_wrt", 4, 11, "", join({eyeBack, lampBack, lightBack})}, // MEASDT 0
        {"gp_tfrin", 1, 12, "", join({eyeBack, lampBack, lightBack})},
        {"gp_rds", 4, 15, "", join({eyeBack, lampBack, lightBack})}, // the eyepiece shutter's poll after the read-out
        {"gp_wrt", 7, 19, "GP-IB communication timeout error Controller error( 53. 300)", lightBack}, // LRKSHT 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " #" + std::to_string(c.nth));
        initialised();
        sim.fail(c.function, c.nth, 53);
        LightSpectrum s;
        s.fill(-5);
        EXPECT_EQ(link->measure(0, s), -1);
        for (double v : s) ASSERT_EQ(v, -5);
        Log expected = measurementCalls(true);
        expected.resize(c.calls);
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(sim.log(), expected);
        if (*c.message) EXPECT_EQ(texts(), (std::vector<std::string>{c.message}));
        else EXPECT_TRUE(boxes.empty());
        boxes.clear();
    }
}

TEST_F(GpibSim, ConversionOfTheReadOut) {
    initialised();
    std::array<std::uint8_t, 1024> bytes{};
    bytes[0] = 15;
    bytes[1] = 255; // s(0) = 4080
    bytes[3] = 100; // s(1) = 100
    bytes[5] = 200; // s(2) = 200
    sim.setReadout(bytes.data(), 1024);
    LightSpectrum s{};
    EXPECT_EQ(link->measure(1, s), 0); // the first value is never tested
    EXPECT_EQ(s[0], 4080);
    EXPECT_DOUBLE_EQ(s[1], 40);

    // A saturated exposure of the instrument: full scale reads 4080.
    sim.saturateNext(1);
    EXPECT_EQ(link->measure(1, s), 1);
    int atFullScale = 0;
    for (double v : s) atFullScale += v == 4080;
    EXPECT_GT(atFullScale, 10);
}

TEST_F(GpibSim, NothingReachesTheBusAfterAFailedInitialisation) {
    p.m.ControllerReady = false;
    LightSpectrum s{};
    EXPECT_EQ(link->init(), -1);
    EXPECT_EQ(link->setSampling(3000, 1), -1);
    EXPECT_EQ(link->measure(0, s), -1);
    EXPECT_TRUE(sim.log().empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GpibSim, TheDeviceCommandsReturnTheirOwnCodes) {
    U2gpLibrary lib;
    bool ready = true;
    gpib::GpibModule m(lib, editionFor(Language::Japanese, 380), ready,
                       [this](const std::string& text, const std::string& title) { boxes.push_back({text, title}); });
    ASSERT_EQ(m.GpibInit(), 0);
    sim.fail("gp_wsrq", 1, 53);
    EXPECT_EQ(m.GpibEyeSht(true), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "GP-IB通信でﾀｲﾑｱｳﾄ･ｴﾗｰ発生しました。 ｺﾝﾄﾛｰﾗｴﾗｰ( 53. 400)");
    EXPECT_EQ(boxes[0].title, "MIRA-LX ｴﾗｰ");
    sim.scriptPoll(1, 194);
    EXPECT_EQ(m.GpibEyeSht(false), 2);
    sim.scriptPoll(1, 194);
    EXPECT_EQ(m.GpibPHILL(true), 2);
    EXPECT_EQ(boxes.back().text, "ｺﾝﾄﾛｰﾗｴﾗｰ ｺﾝﾄﾛｰﾗｴﾗｰ( 0. 204)");
    EXPECT_EQ(boxes.size(), 2u);
    sim.fail("gp_wrt", 1, 53);
    EXPECT_EQ(m.GpibLghtSht(true), 1);
    EXPECT_EQ(m.GpibLghtSht(true), 0);
    EXPECT_EQ(m.GpibPHILL(false), 0);
    ready = false;
    sim.clearLog();
    EXPECT_EQ(m.GpibPHILL(true), -1);
    EXPECT_EQ(m.GpibLghtSht(true), -1);
    EXPECT_EQ(m.GpibEyeSht(true), -1);
    EXPECT_TRUE(sim.log().empty());
}

// ---- The program over GPIB --------------------------------------------------

namespace {

// A start folder whose startup file gives COM port 0, with the default
// configuration and calibration files, and the program's logic started in it
// (no window).
class GpibProgram : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteStartFiles(p.ed, 0);
        p.msg.setBackend(&box);
        p.seams.sleep = [](int) {};
        p.seams.now = [] { return 45000.5; };
        p.seams.platformError = [this](const std::string& text, const std::string&) { platform.push_back(text); };
    }
    test::TempDir dir;
    test::InFolder folder{dir.path};
    Program p{editionFor(Language::English, 380)};
    test::ScriptedMsgBox box;
    std::vector<std::string> platform;
};

} // namespace

TEST_F(GpibProgram, StartsOverGpibAndMeasuresBackgroundReferenceAndASlot) {
    test::SimGpib sim;
    ASSERT_TRUE(sim.load()) << sim.error().toStdString();
    sim.reset();
    FormLoad(p);
    for (const auto& shown : box.shown) ADD_FAILURE() << "start-up showed: " << shown.text;
    EXPECT_TRUE(platform.empty());
    EXPECT_FALSE(p.m.UseSerial);
    EXPECT_TRUE(p.m.ControllerReady);
    ASSERT_EQ(p.m.ControllerError, 0);
    // The configured sampling follows the initialisation.
    Log expected = kInitCalls;
    expected.push_back("gp_wrt( 15,INTGTM " + std::to_string(p.m.Config.SampleTime) + ")");
    expected.push_back("gp_wrt( 15,INTGCT 1)");
    EXPECT_EQ(sim.log(), expected);

    sim.clearLog();
    sim.setStage(0); // reference after the dark, then samples of 450 nm film on
    Command1_Click(p);
    EXPECT_EQ(sim.log(), measurementCalls(true));
    Command2_Click(p);
    MeasureByButton(p, 1);
    for (const auto& shown : box.shown) ADD_FAILURE() << "measuring showed: " << shown.text;
    EXPECT_TRUE(platform.empty());
    ASSERT_TRUE(p.m.BackgroundValid);
    ASSERT_TRUE(p.m.ReferenceValid);
    ASSERT_TRUE(p.m.SlotMeasured[1]);
    double worst = 0;
    for (int nm = 450; nm <= 750; ++nm) {
        const double want = 100.0 * sim::optics::FilmReflectance(nm, 450);
        worst = std::max(worst, std::fabs(p.m.SlotReflectance[1][nm - 380] - want));
    }
    EXPECT_LT(worst, 0.5) << "percent";
}

TEST(GpibWithoutLibrary, InitialisationFailsWithItsMessage) {
    ASSERT_FALSE(QLibrary(QStringLiteral("U2GPLIB")).load()) << "this test runs where no U2GPLIB can be found";
    Program p(editionFor(Language::English, 380));
    std::vector<PlatformBox> boxes;
    p.seams.platformError = [&](const std::string& text, const std::string& title) { boxes.push_back({text, title}); };
    p.m.ControllerReady = true;
    auto link = MakeGpibLink(p);
    EXPECT_EQ(link->init(), 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "An error occurred while initializing GP-IB Controller error( 96. 100)");
    EXPECT_EQ(boxes[0].title, "MIRA-LX Error");
    // Even called as if the initialisation had succeeded, nothing breaks.
    LightSpectrum s{};
    EXPECT_EQ(link->setSampling(3000, 1), 96);
    EXPECT_EQ(link->measure(1, s), -1);
}

TEST(GpibWithoutLibrary, StartUpShowsTheGpibAndTheControllerErrors) {
    test::TempDir dir;
    test::InFolder folder(dir.path);
    Program p(editionFor(Language::Japanese, 440));
    test::WriteStartFiles(p.ed, 0);
    test::ScriptedMsgBox box;
    p.msg.setBackend(&box);
    std::vector<std::string> platform;
    p.seams.platformError = [&](const std::string& text, const std::string&) { platform.push_back(text); };
    FormLoad(p);
    EXPECT_EQ(platform, (std::vector<std::string>{"コントロールボックスの初期化でｴﾗｰ発生しました。 ｺﾝﾄﾛｰﾗｴﾗｰ( 96. 100)"}));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "通信でﾃﾞﾊﾞｲｽ･ｴﾗｰ発生しました。");
    EXPECT_EQ(box.shown[0].title, "ｺﾝﾄﾛｰﾗｴﾗｰ");
    EXPECT_FALSE(p.m.ControllerReady);
    EXPECT_NE(p.m.ControllerError, 0);
}

TEST(GpibPartialLibrary, ALibraryWithoutOneOfTheCallsIsAFailedInitialisation) {
    QLibrary partial(QStringLiteral("U2GPLIB"));
    ASSERT_TRUE(partial.load()) << partial.errorString().toStdString();
    ASSERT_NE(partial.resolve("gp_init"), nullptr);
    ASSERT_EQ(partial.resolve("gp_tfrin"), nullptr);
    test::SimGpib sim;
    ASSERT_TRUE(sim.load());
    sim.reset();

    Program p(editionFor(Language::English, 380));
    std::vector<std::string> platform;
    p.seams.platformError = [&](const std::string& text, const std::string&) { platform.push_back(text); };
    p.m.ControllerReady = true;
    auto link = MakeGpibLink(p);
    EXPECT_EQ(link->init(), 3);
    EXPECT_EQ(platform, (std::vector<std::string>{"An error occurred while initializing GP-IB Controller error( 96. 100)"}));
    EXPECT_TRUE(sim.log().empty()); // nothing was called through the half-bound library
}
