// Printing the full text report (ten measured slots, 1 nm tables) into a
// PDF file, the output when the system has no printer; and the full report:
// the portrait graph page of the ten slots (graph, diagram, legend) with the
// text under it and on the pages after it.
#include <QApplication>
#include <QPageLayout>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "display/print/PageWindows.h"
#include "display/print/PrintReport.h"
#include "display/print/QtPrintJob.h"
#include "measure/Slots.h"

using namespace mira;

namespace {

void fillSlots(Program& p) {
    for (int s = 1; s <= kSlots; ++s) {
        p.m.SlotMeasured[s] = true;
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[s][size_t(i)] = 4 + s * 0.3 + 2.5 * std::sin((380 + i) / (8.0 + s));
    }
    SelectSlot(p, 1);
}

void printReport(benchmark::State& state, PrintWhat what) {
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    p.m.Config.ThickEnabled = true;
    fillSlots(p);
    PageWindows pages{p};
    QTemporaryDir dir;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                         QPageLayout::Millimeter);
    const PrintChoice c{"Bench", "Operator", "2024/05/01", true, what, false};
    for (auto _ : state) {
        QtPrintJob job(dir.filePath("report.pdf"), a4);
        if (PrintSelection(p, c, job, pages) != PrintOutcome::Printed) state.SkipWithError("print failed");
        benchmark::DoNotOptimize(job.pagesBegun());
    }
}

void BM_TextReportTenSlots1nm(benchmark::State& state) { printReport(state, PrintWhat::Text); }
BENCHMARK(BM_TextReportTenSlots1nm)->Unit(benchmark::kMillisecond);

void BM_GraphAndTextTenSlots1nm(benchmark::State& state) { printReport(state, PrintWhat::GraphAndText); }
BENCHMARK(BM_GraphAndTextTenSlots1nm)->Unit(benchmark::kMillisecond);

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
