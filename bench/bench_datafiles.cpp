// Opening and saving a ten-slot CSV data file with its additional-data file.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "files/DataFiles.h"
#include "measure/Program.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

using namespace mira;

namespace {

// Ten measured slots with fringed curves, names, notes and dates.
void fillSlots(Program& p) {
    // Defaults come first, so every slot and configuration field is set before the loop overwrites
    // the curves, notes and dates.
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    for (int s = 1; s <= kSlots; ++s) {
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[s][i] = 20 + 10 * std::sin(i / (7.0 + s)) + s * 0.37;
        p.m.SlotMeasured[s] = true;
        p.m.SlotInfo[s].Notes1 = "spot " + std::to_string(s) + ", centre";
        p.m.SlotInfo[s].Notes2 = "batch 7";
        p.m.SlotInfo[s].Date = 45000 + s;
    }
}

void BM_SaveCsvWithAddData(benchmark::State& state) {
    Program p(editionFor(Language::English, 380));
    fillSlots(p);
    // The folder and both files in it are removed when this goes out of scope at the end of the
    // benchmark.
    QTemporaryDir dir;
    const std::string csv = dir.filePath("film.csv").toStdString();
    const std::string add = AddDataPath(csv);
    for (auto _ : state) {
        // Each round saves to the same two names, so every round after the first replaces existing
        // files.
        if (!SaveDataFile(p, csv, FilterCsv) || !SaveAddData(p, add)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveCsvWithAddData)->Unit(benchmark::kMillisecond);

void BM_OpenCsvWithAddData(benchmark::State& state) {
    Program p(editionFor(Language::English, 380));
    fillSlots(p);
    QTemporaryDir dir;
    const std::string csv = dir.filePath("film.csv").toStdString();
    // The files are written once, outside the timed loop, so only the opening is measured.
    if (!SaveDataFile(p, csv, FilterCsv) || !SaveAddData(p, AddDataPath(csv))) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // Each round loads into the same Program, whose slots already hold the saved values.
        if (!LoadDataCsv(p, csv) || !LoadAddData(p, AddDataPath(csv))) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenCsvWithAddData)->Unit(benchmark::kMillisecond);

// The number formatting of one ten-slot CSV alone (4010 data values), without
// the disk: the part of a save the processor does.
void BM_DataValuesOfOneCsv(benchmark::State& state) {
    Program p(editionFor(Language::English, 380));
    fillSlots(p);
    std::string out;
    for (auto _ : state) {
        out.clear();
        // Rows by wavelength, then the ten slots across: each value is preceded by a comma, as in
        // a row of the file.
        for (int i = 0; i < kReflPoints; ++i)
            for (int s = 1; s <= kSlots; ++s) {
                out += ',';
                AppendDataValueForm(out, p.m.SlotReflectance[s][i]);
            }
        // Reading the result keeps the formatting from being dropped as unused work.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DataValuesOfOneCsv)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
