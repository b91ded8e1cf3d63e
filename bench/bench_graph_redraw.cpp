// One full redraw of the reflectance graph with ten measured slots and the
// cursor, on an offscreen canvas.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

#include "display/Graph.h"
#include "display/MainWindow.h"
#include "display/ScaledCanvas.h"
#include "display/Views.h"

using namespace mira;

namespace {

void fillSlots(DataModel& m) {
    for (int s = 1; s <= kSlots; ++s) {
        m.SlotMeasured[s] = true;
        for (int i = 0; i < kReflPoints; ++i) {
            const double w = 380 + i;
            // Thin-film fringes of a different period per slot.
            m.SlotReflectance[s][size_t(i)] = 4 + s * 0.3 + 2.5 * std::sin(w / (8.0 + s));
        }
    }
}

void BM_ReflectanceGraphRedraw(benchmark::State& state) {
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    MainWindow win(p);
    win.SetCaptions();
    fillSlots(p.m);
    p.m.DisplayMode = ModeReflGraph;
    p.m.Config.ShowReference = true;
    p.m.ReferenceReflectance.fill(4.0);
    for (auto _ : state) {
        DivergeFor(win, 3); // slot 3 selected: the cursor moves to its minimum
        benchmark::DoNotOptimize(win.Picture1->image().constBits()); // the drawing is finished
    }
}
BENCHMARK(BM_ReflectanceGraphRedraw)->Unit(benchmark::kMillisecond);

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
