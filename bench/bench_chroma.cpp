// Both tinted chromaticity diagrams drawn as a redraw of the chromaticity
// view does it: the panel's diagram with its ten slot markers and the view's
// diagram with its ten markers, at the pictures' own sizes, offscreen.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

#include "display/MainWindow.h"
#include "display/ScaledCanvas.h"
#include "display/Views.h"
#include "measure/ColorValues.h"
#include "measure/Slots.h"

using namespace mira;

namespace {

void fillSlots(Program& p) {
    for (int s = 1; s <= kSlots; ++s) {
        p.m.SlotMeasured[s] = true;
        const double peak = 420 + 28 * s;
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[s][size_t(i)] = 15 + 30 * std::exp(-std::pow((380 + i - peak) / 50.0, 2));
        CalcColorValues(p, s);
        CalcBandAverage(p, s);
    }
}

// Argument: 1 the xy diagram, 0 the a*b* plane at its widest scale.
void BM_ChromaDiagrams(benchmark::State& state) {
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    MainWindow win(p);
    win.SetCaptions();
    p.m.Config.DiagramXY = state.range(0) != 0;
    p.m.Config.LabScale = LabScale40;
    p.m.Config.Illuminant = IlluminantD65;
    p.m.Standard.Chroma = {true, 30, 10};
    p.m.Standard.Hue = {true, 30, 300};
    fillSlots(p);
    p.m.DisplayMode = ModeChroma;
    for (auto _ : state) {
        win.DrawChromaDiagram();
        for (int s = 1; s <= kSlots; ++s) win.ShowSlotChroma(s);
        DrawChromaView(win);
        // The drawings are finished when their images are read.
        benchmark::DoNotOptimize(win.Picture2->image().constBits());
        benchmark::DoNotOptimize(win.Picture3->image().constBits());
    }
}
BENCHMARK(BM_ChromaDiagrams)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
