// The serial link against the simulated controller on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "instrument/Links.h"
#include "instrument/frmComH8Ctrl.h"
#include "measure/Program.h"
#include "sim/SimController.h"

using namespace mira;
using sim::Fault;
using sim::Frame;

namespace {

// Init, sampling, high-speed-scan and quit frames are fixed; the helpers below build the shutter,
// start and read-out frames whose second or third byte varies, so expected sequences can be
// compared whole with sim.frames().
const Frame kE1{0xE1, 0, 0, 0};
const Frame kSampling30{0x96, 0x00, 0x91, 0x00};
const Frame kSampling3000{0x96, 0x39, 0x29, 0x00};
const Frame kHiScanOn{0x87, 0xFF, 0, 0};
const Frame kQuit{0x69, 0, 0, 0};
Frame shutter(int b) { return {0xA5, static_cast<std::uint8_t>(b), 0, 0}; }
// The start frame carries the block count n. With setSampling(3000, 16) the link sends start(16)
// and then dataReq(16).
Frame start(int n) { return {0xC3, static_cast<std::uint8_t>(n), 0x01, 0}; }
Frame dataReq(int n) { return {0xB4, 0x00, static_cast<std::uint8_t>(n), 0}; }

// Every element is -1.0. untouched() compares against a fresh sentinel, so a single element
// changed by measure() counts as written.
LightSpectrum sentinel() {
    LightSpectrum s;
    s.fill(-1.0);
    return s;
}

bool untouched(const LightSpectrum& s) { return s == sentinel(); }

// The light spectrum's value at wavelength w with the default shift of 4.
double at(const LightSpectrum& s, int w) { return s[w - 380 + 4]; }

class SerialLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(dir.isValid());
        // The COM5 symlink in the start folder is what leads port 5 to the simulator's
        // pseudo-terminal. PortDevice resolves it to the slave path, while ports without such a
        // link map to /dev/ttyS devices.
        ASSERT_EQ(::symlink(sim.slavePath().c_str(), QDir(dir.path()).filePath("COM5").toLocal8Bit().constData()), 0);
        InitDefaultsModel(p.m);
        p.m.StartDir = dir.path().toStdString();
        p.seams.replyTimeoutMs = 2000;
        // The sleep seam only records the requested milliseconds, so settle waits are checked
        // without costing time. The link reads the seam at call time: a later replacement, as in
        // the settle test, is the one called.
        p.seams.sleep = [this](int ms) { sleeps.push_back(ms); };
        p.instrument = MakeSerialLink(p);
    }

    InstrumentLink& link() { return *p.instrument; }

    // Initialised with the default sampling set-up; the record starts afterwards.
    void ready(int averageCount = 1) {
        // Both calls must return 0. Clearing frames and sleeps afterwards leaves each test's
        // record holding only its own exchanges.
        ASSERT_EQ(link().init(), 0);
        ASSERT_EQ(link().setSampling(3000, averageCount), 0);
        sim.clearFrames();
        sleeps.clear();
    }

    sim::SimController sim;
    QTemporaryDir dir;
    Program p{editionFor(Language::English, 380)};
    std::vector<int> sleeps;
};

} // namespace

TEST_F(SerialLink, InitialisationLeavesTheControllerResting) {
    ASSERT_EQ(link().init(), 0);
    EXPECT_EQ(p.m.ControllerVersion, "H8-SIM Ver1.00");
    // Initialisation ends with shutter bytes 0x02 then 0x0A. The same 0x0A closes every exposure
    // sequence, so the controller is left as after a finished exposure.
    EXPECT_EQ(sim.frames(), (std::vector<Frame>{kE1, kSampling30, kHiScanOn, shutter(0x02), shutter(0x0A)}));
    ASSERT_EQ(link().setSampling(3000, 1), 0);
    EXPECT_EQ(sim.frames().back(), kSampling3000);
}

TEST_F(SerialLink, ExposureSequencesSwitchTheShuttersInOrder) {
    struct Case {
        const char* name;
        int setflg;
        int averageCount;
        std::vector<Frame> frames;
    };
    // Light exposures (setflg 1) open with shutter byte 0x02. The background (setflg 0) goes
    // through 0x09 and 0x01 and back through 0x09 before the closing 0x0A.
    const Case cases[] = {
        {"sample", 1, 1, {shutter(0x02), start(1), dataReq(1), shutter(0x0A)}},
        {"reference with sixteen blocks", 1, 16, {shutter(0x02), start(16), dataReq(16), shutter(0x0A)}},
        {"background",
         0,
         1,
         {shutter(0x09), shutter(0x01), start(1), dataReq(1), shutter(0x09), shutter(0x0A)}},
    };
    ASSERT_EQ(link().init(), 0);
    for (const Case& c : cases) {
        ASSERT_EQ(link().setSampling(3000, c.averageCount), 0) << c.name;
        sim.clearFrames();
        LightSpectrum s = sentinel();
        EXPECT_EQ(link().measure(c.setflg, s), MeasureOk) << c.name;
        EXPECT_EQ(sim.frames(), c.frames) << c.name;
        EXPECT_FALSE(untouched(s)) << c.name;
    }
    EXPECT_TRUE(sleeps.empty()) << "3000 ms sampling needs no settle time";
}

TEST_F(SerialLink, ShortSamplingTimesWaitForTheDetectorToSettle) {
    // The settle wait falls between the eyepiece shutter and the start command.
    std::vector<Frame> lastFrameAtSleep;
    // The replacement records the last frame sent at each sleep, which shows where in the sequence
    // the wait falls.
    p.seams.sleep = [this, &lastFrameAtSleep](int ms) {
        sleeps.push_back(ms);
        lastFrameAtSleep.push_back(sim.frames().back());
    };
    ASSERT_EQ(link().init(), 0);
    LightSpectrum s{};
    ASSERT_EQ(link().measure(1, s), MeasureOk); // 30 ms after initialisation
    ASSERT_EQ(link().setSampling(100, 1), 0);
    ASSERT_EQ(link().measure(0, s), MeasureOk);
    ASSERT_EQ(link().setSampling(380, 1), 0);
    ASSERT_EQ(link().measure(1, s), MeasureOk);
    // Three exposures give two waits: 400 ms at 30 ms sampling, 330 ms at 100 ms, and none at 380
    // ms. The sample waits after shutter 0x02 and the background after shutter 0x01.
    EXPECT_EQ(sleeps, (std::vector<int>{400, 330}));
    EXPECT_EQ(lastFrameAtSleep, (std::vector<Frame>{shutter(0x02), shutter(0x01)}));
}

TEST_F(SerialLink, SpectraMakePhysicalSense) {
    ready(16);
    LightSpectrum dark{}, ref{}, sample{};
    sim.setStage(sim::Stage::Reference);
    ASSERT_EQ(link().measure(0, dark), MeasureOk);
    ASSERT_EQ(link().measure(1, ref), MeasureOk);
    sim.setStage(sim::Stage::Sample);
    sim.setFilmThickness(800);
    ASSERT_EQ(link().measure(1, sample), MeasureOk);
    // The dark stays between 150 and 260 counts at every wavelength. The reference rises above it
    // by more than 30 everywhere, and by more than 1000 at 600 nm.
    for (int w = 380; w <= 780; ++w) {
        ASSERT_GT(at(dark, w), 150) << w;
        ASSERT_LT(at(dark, w), 260) << w;
        ASSERT_GT(at(ref, w) - at(dark, w), 30) << w;
    }
    EXPECT_GT(at(ref, 600) - at(dark, 600), 1000);
    // The sample's reflectance, measured against the reference glass, is the coating's.
    double worst = 0;
    for (int w = 420; w <= 770; ++w) {
        // The sample's share of the reference signal, both less the dark, scales the glass's
        // reflectance. For example, a sample signal half the reference's with glass at 0.04 gives
        // 0.02.
        const double r = (at(sample, w) - at(dark, w)) / (at(ref, w) - at(dark, w)) * sim::optics::GlassReflectance(w);
        worst = std::max(worst, std::fabs(r - sim::optics::FilmReflectance(w, 800)));
    }
    EXPECT_LT(worst, 0.004);
}

TEST_F(SerialLink, ControllerFaultsDuringAnExposure) {
    struct Case {
        const char* name;
        std::uint8_t command;
        Fault fault;
        int times;
        int setflg;
        int status;
        int quits; // quit frames sent
    };
    const Case cases[] = {
        {"start unanswered, quit confirmed", 0xC3, Fault::Silence, 1, 1, -15, 1},
        {"start unanswered, both quits refused", 0x69, Fault::ReqErr, 2, 1, -3, 2},
        {"start refused", 0xC3, Fault::ReqErr, 1, 1, -3, 0},
        {"noise before the start's reply", 0xC3, Fault::GarbageBefore, 1, 1, -3, 0},
        {"noise instead of the start's reply", 0xC3, Fault::Garbage, 1, 1, -15, 1},
        {"read-out refused", 0xB4, Fault::ReqErr, 1, 1, -4, 0},
        {"line cut in the middle of the read-out", 0xB4, Fault::CutLine, 1, 1, -4, 0},
        {"read-out ends inside a block", 0xB4, Fault::ShortReadout, 1, 1, -4, 0},
        {"eyepiece shutter refused", 0xA5, Fault::ReqErr, 1, 1, MeasureOk, 0},
        {"eyepiece shutter unanswered", 0xA5, Fault::Silence, 1, 1, -15, 0},
        {"light shutter unanswered", 0xA5, Fault::Silence, 1, 0, -15, 0},
        {"noise instead of the light shutter's reply", 0xA5, Fault::Garbage, 1, 0, -15, 0},
        {"saturated exposure", 0xC3, Fault::Saturate, 1, 1, MeasureSaturated, 0},
    };
    ready();
    for (const Case& c : cases) {
        sim.clearFrames();
        // Quits are sent only after an unanswered start, so the quit case silences the start
        // first. Its two refused quits then yield -3 and two quit frames.
        if (c.command == 0x69) sim.failNext(0xC3, Fault::Silence);
        sim.failNext(c.command, c.fault, c.times);
        LightSpectrum s = sentinel();
        EXPECT_EQ(link().measure(c.setflg, s), c.status) << c.name;
        // A saturated exposure still fills the spectrum. Every failing status leaves the sentinel
        // as it was.
        const bool written = c.status == MeasureOk || c.status == MeasureSaturated;
        EXPECT_EQ(untouched(s), !written) << c.name;
        int quits = 0;
        for (const Frame& f : sim.frames()) quits += f == kQuit ? 1 : 0;
        EXPECT_EQ(quits, c.quits) << c.name;
        // The link is fit for the next exposure.
        LightSpectrum next{};
        // Injected faults are used up by the failed exposure, so this unfaulted exposure must
        // succeed on the same link.
        EXPECT_EQ(link().measure(c.setflg, next), MeasureOk) << c.name << ": next exposure";
    }
}

TEST_F(SerialLink, AFailedBackgroundLeavesTheShuttersAtRest) {
    // Broken off after the light shutter closed, a background must not leave
    // it closed: the next reference would be a dark one, and every sample
    // measured against it garbage.
    p.seams.replyTimeoutMs = 300;
    ready();
    LightSpectrum dark{};
    ASSERT_EQ(link().measure(0, dark), MeasureOk);
    // Reference and sample as the program pairs them: the coating's reflectance at every 10 nm.
    auto referenceAndSample = [&] {
        LightSpectrum ref{}, sample{};
        sim.setStage(sim::Stage::Reference);
        EXPECT_EQ(link().measure(1, ref), MeasureOk);
        sim.setStage(sim::Stage::Sample);
        sim.setFilmThickness(800);
        EXPECT_EQ(link().measure(1, sample), MeasureOk);
        std::vector<double> r;
        // Every 10 nm from 420 to 770 nm, the same ratio as in SpectraMakePhysicalSense.
        for (int w = 420; w <= 770; w += 10)
            r.push_back((at(sample, w) - at(dark, w)) / (at(ref, w) - at(dark, w)) *
                        sim::optics::GlassReflectance(w));
        return r;
    };
    // These values come from the unfaulted background. Each failed background that follows must
    // leave the next reference and sample within 0.004 of them.
    const std::vector<double> good = referenceAndSample();
    const struct {
        const char* name;
        std::uint8_t command;
        Fault fault;
        int status;
    } cases[] = {
        {"line cut in the read-out", 0xB4, Fault::CutLine, -4},
        {"read-out unanswered", 0xB4, Fault::Silence, -4},
        {"start refused", 0xC3, Fault::ReqErr, -3},
        {"eyepiece shutter unanswered", 0xA5, Fault::Silence, -15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearFrames();
        // GarbageBefore lets the first shutter frame, the light shutter's close, go through.
        // Silence then hits only the second, the eyepiece shutter's command.
        if (c.command == 0xA5) { // the light shutter closes, the eyepiece shutter's command goes unanswered
            sim.failNext(0xA5, Fault::GarbageBefore);
            sim.failNext(0xA5, Fault::Silence);
        } else {
            sim.failNext(c.command, c.fault);
        }
        LightSpectrum failed{};
        EXPECT_EQ(link().measure(0, failed), c.status);
        const std::vector<int> shutters = sim.shutterBytes();
        ASSERT_FALSE(shutters.empty());
        // The first shutter byte shows that each failure came after the light shutter had closed.
        // The last shows that the link reopened both shutters despite the failure.
        EXPECT_EQ(shutters.front(), 0x09) << "the light shutter closed";
        EXPECT_EQ(shutters.back(), 0x0A) << "both shutters back at rest";
        const std::vector<double> after = referenceAndSample();
        for (size_t i = 0; i < good.size(); ++i) EXPECT_NEAR(after[i], good[i], 0.004) << 420 + 10 * int(i) << " nm";
    }
}

TEST_F(SerialLink, ControllerFaultsDuringInitialisation) {
    struct Case {
        const char* name;
        std::uint8_t command;
        Fault fault;
        int status;
        const char* version;
    };
    const Case cases[] = {
        {"version refused", 0xE1, Fault::ReqErr, 0, "ERROR"},
        {"version unanswered", 0xE1, Fault::Silence, -15, ""},
        {"noise instead of the version", 0xE1, Fault::Garbage, -15, ""},
        {"sampling unanswered", 0x96, Fault::Silence, -4, "H8-SIM Ver1.00"},
        {"high-speed scan unanswered", 0x87, Fault::Silence, -5, "H8-SIM Ver1.00"},
    };
    for (const Case& c : cases) {
        p.instrument = MakeSerialLink(p); // a fresh link opens the port again
        // The old version is overwritten on every path. A refused version gives status 0 with
        // "ERROR", and no version reply leaves it empty with -15. Later steps failing (-4 for
        // sampling, -5 for high-speed scan) keep the simulator's version.
        p.m.ControllerVersion = "old";
        sim.failNext(c.command, c.fault);
        EXPECT_EQ(link().init(), c.status) << c.name;
        EXPECT_EQ(p.m.ControllerVersion, c.version) << c.name;
    }
}

TEST_F(SerialLink, MissingPortFailsInitialisation) {
    // COM7 leads nowhere, and ports 0 and -2 name no device. Each init returns -1 and nothing
    // reaches the simulator.
    ASSERT_EQ(::symlink("/nonexistent/tty", QDir(dir.path()).filePath("COM7").toLocal8Bit().constData()), 0);
    for (int port : {7, 0, -2}) {
        p.m.ComPort = port;
        p.instrument = MakeSerialLink(p);
        EXPECT_EQ(link().init(), -1) << port;
    }
    EXPECT_TRUE(sim.frames().empty());
    LightSpectrum s = sentinel();
    // After a failed init, measure still returns a status rather than touching the spectrum.
    EXPECT_EQ(link().measure(1, s), -2); // nothing open: the first shutter command cannot be sent
    EXPECT_TRUE(untouched(s));
}

TEST_F(SerialLink, PortDeviceFollowsTheComLinkElseTheSerialDevice) {
    const std::string start = dir.path().toStdString();
    // Port 5 follows the COM5 link. Other positive ports map to /dev/ttyS with one less: 1 gives
    // ttyS0, 12 gives ttyS11.
    EXPECT_EQ(frmComH8Ctrl::PortDevice(5, start), sim.slavePath());
    EXPECT_EQ(frmComH8Ctrl::PortDevice(1, start), "/dev/ttyS0");
    EXPECT_EQ(frmComH8Ctrl::PortDevice(12, start), "/dev/ttyS11");
    EXPECT_EQ(frmComH8Ctrl::PortDevice(0, start), "");
}

TEST_F(SerialLink, SamplingSetUpRefusesWhatTheControllerCannotDo) {
    ready();
    struct Case {
        int ms, count, status;
    };
    // Non-positive times and counts of 0 or 17 give -1 before anything is sent. A count of 16 is
    // accepted by ready(16) elsewhere.
    for (const Case& c : {Case{0, 1, -1}, Case{-5, 1, -1}, Case{3000, 0, -1}, Case{3000, 17, -1}}) {
        EXPECT_EQ(link().setSampling(c.ms, c.count), c.status) << c.ms << " " << c.count;
    }
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_EQ(link().setSampling(20000, 1), 0);
    EXPECT_EQ(sim.frames(), (std::vector<Frame>{{0x96, 0xBE, 0x8B, 0x01}}));
    // A silent controller is given the whole wait, never less.
    sim.failNext(0x96, Fault::Silence);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(link().setSampling(100, 1), -15);
    // Measured on the wall clock, so this case takes at least the 2000 ms reply time-out.
    EXPECT_GE(waited.elapsed(), p.seams.replyTimeoutMs);
}

TEST_F(SerialLink, RequestsDuringAnExchangeAreRefusedAndSendNothing) {
    ready();
    int nestedMeasure = 0, nestedSampling = 0, nestedInit = 0;
    bool busyInside = false;
    LightSpectrum other = sentinel();
    // The timer fires while measure() below waits for a reply, which shows that the wait runs the
    // event loop. Every nested request then meets a busy link.
    QTimer::singleShot(0, [&] {
        busyInside = link().busy();
        nestedMeasure = link().measure(1, other);
        nestedSampling = link().setSampling(100, 1);
        nestedInit = link().init();
    });
    LightSpectrum s = sentinel();
    EXPECT_EQ(link().measure(1, s), MeasureOk);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(nestedMeasure, kLinkBusy);
    EXPECT_EQ(nestedSampling, kLinkBusy);
    EXPECT_EQ(nestedInit, kLinkBusy);
    EXPECT_TRUE(untouched(other));
    // Only the outer exposure's four frames: the refused requests sent nothing.
    EXPECT_EQ(sim.frames(), (std::vector<Frame>{shutter(0x02), start(1), dataReq(1), shutter(0x0A)}));
    EXPECT_FALSE(link().busy());
}

TEST_F(SerialLink, ClosingThePortEndsARunningWaitAsAFailure) {
    // The default time-out: only the close can end these waits early, and a
    // wait that runs out of time would report another status.
    p.seams.replyTimeoutMs = frmComH8Ctrl::kDefaultReplyTimeoutMs;
    ready();
    sim.failNext(0xC3, Fault::Silence);
    // The close comes 50 ms into the silent start's wait, long before the default time-out would
    // end it.
    QTimer::singleShot(50, [&] { link().close(); });
    LightSpectrum s = sentinel();
    // After the close, the port stays shut: the next measure gives -2, and a new link is needed to
    // reach the simulator again.
    EXPECT_EQ(link().measure(1, s), -3); // a time-out would have sent the quit and given -15
    EXPECT_TRUE(untouched(s));
    EXPECT_FALSE(link().busy());
    EXPECT_EQ(link().measure(1, s), -2);

    p.instrument = MakeSerialLink(p);
    sim.failNext(0xE1, Fault::Silence);
    QTimer::singleShot(50, [&] { link().close(); });
    EXPECT_EQ(link().init(), -2); // not the time-out's -15
}

TEST_F(SerialLink, DestroyingTheLinkDuringAWaitLeavesTheWaitIntact) {
    ready();
    sim.failNext(0xB4, Fault::Silence);
    QTimer::singleShot(50, [&] { p.instrument.reset(); });
    // The raw pointer is taken before the timer empties p.instrument. The call through it reports
    // the silent read-out as -4, as in the other read-out faults.
    InstrumentLink* raw = p.instrument.get();
    LightSpectrum s = sentinel();
    EXPECT_EQ(raw->measure(1, s), -4);
    EXPECT_EQ(p.instrument, nullptr);
    EXPECT_TRUE(untouched(s));
}
