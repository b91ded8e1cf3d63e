// A start of the program up to its main window shown, in a folder with the
// startup, configuration and calibration files, against the simulated
// controller paced at the real line rate (57600 baud 8N1, 5760 bytes/s).
// Reports the whole time, the part spent in the link's exchanges with the
// controller (sending a command and waiting for its reply), and the rest,
// which is the program's own work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <memory>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/QtSeams.h"
#include "instrument/Links.h"
#include "startup/Startup.h"
#include "settings/ConfigFiles.h"
#include "textrules/FileError.h"
#include "textrules/TextSave.h"
#include "sim/SimController.h"
#include "support/ScriptedMsgBox.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLineRate = 5760;

// The serial link with a stopwatch round every exchange start-up makes.
class TimedLink : public mira::InstrumentLink {
public:
    TimedLink(std::unique_ptr<mira::InstrumentLink> inner, double& seconds) : inner_(std::move(inner)), s_(seconds) {}
    int init() override { return timed([&] { return inner_->init(); }); }
    int setSampling(int ms, int count) override { return timed([&] { return inner_->setSampling(ms, count); }); }
    int measure(int setflg, mira::LightSpectrum& s) override { return timed([&] { return inner_->measure(setflg, s); }); }
    bool busy() const override { return inner_->busy(); }
    void close() override { inner_->close(); }

private:
    template <typename F> int timed(F f) {
        const auto t0 = Clock::now();
        const int r = f();
        s_ += std::chrono::duration<double>(Clock::now() - t0).count();
        return r;
    }
    std::unique_ptr<mira::InstrumentLink> inner_;
    double& s_;
};

// Notes the first paint of the main window.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

bool writeFolder(const std::string& dir) {
    mira::Program setup(mira::editionFor(mira::Language::English, 380));
    mira::InitDefaultsModel(setup.m);
    mira::SetConfigDefaults(setup.m);
    setup.m.StartDir = dir;
    setup.m.ConfigPath = dir + "/mira.env";
    return mira::SaveConfigFile(setup, setup.m.ConfigPath) && mira::SaveStartupFile(setup) &&
           mira::SaveTextFileSafely(dir + "/mira.cal", "MIRA-LX 380-780 Ver 3.21 Calibration File\r\n 4 \r\n",
                                    setup.ed.codePage) == mira::FileOk;
}

void StartupToMainWindowShown(benchmark::State& state) {
    mira::sim::SimOptions options;
    options.bytesPerSecond = kLineRate;
    mira::sim::SimController sim(options);
    QTemporaryDir dir;
    if (!sim.start() || !dir.isValid() ||
        ::symlink(sim.slavePath().c_str(), QDir(dir.path()).filePath("COM5").toLocal8Bit().constData()) != 0) {
        state.SkipWithError("no simulated controller");
        return;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    if (!writeFolder(dir.path().toStdString())) {
        state.SkipWithError("could not write the start folder");
        return;
    }
    // The first start in the process also pays for loading fonts and the like, as a real start does.
    double totalSum = 0, waitSum = 0, firstTotal = -1, firstRest = 0;
    for (auto _ : state) {
        double waiting = 0;
        const auto t0 = Clock::now();
        {
            mira::Program prog(mira::editionFor(mira::Language::English, 380));
            mira::installQtSeams(prog);
            mira::test::ScriptedMsgBox box;
            prog.msg.setBackend(&box);
            prog.instrument = std::make_unique<TimedLink>(mira::MakeSerialLink(prog), waiting);
            mira::MainWindow win(prog);
            mira::WireMainWindow(win);
            mira::FormLoad(prog);
            FirstPaint paint;
            win.installEventFilter(&paint);
            win.show();
            const auto limit = Clock::now() + std::chrono::seconds(5);
            while (!paint.painted && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const double total = std::chrono::duration<double>(Clock::now() - t0).count();
            if (!paint.painted || prog.m.ControllerError != 0 || !box.shown.empty()) {
                state.SkipWithError(box.shown.empty() ? "start-up failed" : box.shown.front().text.c_str());
                break;
            }
            state.SetIterationTime(total);
            totalSum += total;
            waitSum += waiting;
            if (firstTotal < 0) {
                firstTotal = total;
                firstRest = total - waiting;
            }
            win.removeEventFilter(&paint);
            win.hide();
            prog.instrument->close();
        }
    }
    QDir::setCurrent(previous);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["total_ms"] = 1000 * totalSum / n;
    state.counters["reply_wait_ms"] = 1000 * waitSum / n;
    state.counters["rest_ms"] = 1000 * (totalSum - waitSum) / n;
    state.counters["first_total_ms"] = 1000 * firstTotal;
    state.counters["first_rest_ms"] = 1000 * firstRest;
}

} // namespace

BENCHMARK(StartupToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
