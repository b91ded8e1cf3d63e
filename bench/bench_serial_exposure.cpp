// One exposure of 16 read-out blocks over the serial link against the
// simulated controller paced at the real line rate (57600 baud 8N1, 5760
// bytes/s). Reports the exposure's total time divided by the time the line
// and the detector need at the least: the bytes on the wire at 5760 bytes/s
// plus the sampling time of the 16 exposures the controller averages.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "instrument/Links.h"
#include "measure/Program.h"
#include "sim/SimController.h"

namespace {

constexpr int kLineRate = 5760;
constexpr int kBlocks = 16;

void SerialExposure16Blocks(benchmark::State& state) {
    const int sampleTimeMs = static_cast<int>(state.range(0));
    mira::sim::SimOptions options;
    options.bytesPerSecond = kLineRate;
    options.realExposure = true;
    mira::sim::SimController sim(options);
    QTemporaryDir dir;
    if (!sim.start() || !dir.isValid() ||
        ::symlink(sim.slavePath().c_str(), QDir(dir.path()).filePath("COM5").toLocal8Bit().constData()) != 0) {
        state.SkipWithError("no simulated controller");
        return;
    }
    mira::Program p(mira::editionFor(mira::Language::English, 380));
    mira::InitDefaultsModel(p.m);
    p.m.StartDir = dir.path().toStdString();
    p.instrument = mira::MakeSerialLink(p);
    if (p.instrument->init() != 0 || p.instrument->setSampling(sampleTimeMs, kBlocks) != 0) {
        state.SkipWithError("controller did not initialise");
        return;
    }
    double ratioSum = 0, wireSum = 0, samplingSum = 0;
    long long wireBytes = 0;
    for (auto _ : state) {
        const long long in0 = sim.bytesReceived(), out0 = sim.bytesSent(), exposed0 = sim.exposureMs();
        mira::LightSpectrum s{};
        const auto t0 = std::chrono::steady_clock::now();
        const int status = p.instrument->measure(1, s);
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("exposure failed");
            return;
        }
        // The last reply's counter may trail its bytes by a moment.
        usleep(20000);
        wireBytes = (sim.bytesReceived() - in0) + (sim.bytesSent() - out0);
        const double wire = double(wireBytes) / kLineRate;
        const double sampling = (sim.exposureMs() - exposed0) / 1000.0;
        state.SetIterationTime(total);
        ratioSum += total / (wire + sampling);
        wireSum += wire;
        samplingSum += sampling;
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = ratioSum / n;
    state.counters["wire_s"] = wireSum / n;
    state.counters["sampling_s"] = samplingSum / n;
    state.counters["wire_bytes"] = double(wireBytes);
}

} // namespace

// 400 ms: the shortest sampling time that needs no settle wait with the default settle time.
BENCHMARK(SerialExposure16Blocks)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
