#pragma once
// What the data-file tests share: the sample files, edits of a file's lines,
// a fresh program with a recording window, and the slots' state a failed read
// must keep.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "measure/DataModel.h"
#include "measure/Program.h"
#include "measure/Slots.h"
#include "support/RecordingView.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

namespace mira::test::datafiles {

inline const std::string kFixture = std::string(MIRA_TEST_DATA) + "/datafile_sample.csv";
inline const std::string kFixtureAdd = std::string(MIRA_TEST_DATA) + "/datafile_sampleAdd.csv";

// The bytes with line `line` (0-based) replaced by `text`.
inline std::string replaceLine(const std::string& bytes, int line, const std::string& text) {
    size_t b = 0;
    for (int i = 0; i < line; ++i) b = bytes.find("\r\n", b) + 2;
    const size_t e = bytes.find("\r\n", b);
    return bytes.substr(0, b) + text + bytes.substr(e);
}

// The bytes with their lines (CR LF each) edited by `edit`.
inline std::string editLines(const std::string& bytes, const std::function<void(std::vector<std::string>&)>& edit) {
    std::vector<std::string> lines = CrLfLines(bytes);
    edit(lines);
    return JoinCrLf(lines);
}

// The bytes of the first `lines` lines.
inline std::string cutAfterLines(const std::string& bytes, int lines) {
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(0, pos);
}

// Every line from `from` on (0-based) edited by `edit`.
inline std::string editEachLine(const std::string& bytes, size_t from, const std::function<void(std::string&)>& edit) {
    return editLines(bytes, [&](auto& l) {
        for (size_t i = from; i < l.size(); ++i) edit(l[i]);
    });
}

// A CSV saved again by a spreadsheet of a country that writes decimal
// commas: ";" between the cells and "," in the numbers.
inline std::string semicolonsAndDecimalCommas(const std::string& csv) {
    return editEachLine(csv, 1, [](std::string& l) {
        for (char& c : l) c = c == ',' ? ';' : c == '.' ? ',' : c;
    });
}

// The same with "," between the cells: every value with a decimal comma is
// quoted ("37,25"); the wavelength has none.
inline std::string quotedDecimalCommas(const std::string& csv) {
    return editEachLine(csv, 2, [](std::string& l) {
        std::string out;
        std::stringstream cells(l);
        std::string cell;
        for (int i = 0; std::getline(cells, cell, ','); ++i) {
            if (i > 0) {
                for (char& c : cell) c = c == '.' ? ',' : c;
                cell = "\"" + cell + "\"";
            }
            out += (i > 0 ? "," : "") + cell;
        }
        l = out;
    });
}

// A fresh program of one edition, with a window that records what it is shown.
struct Fixture : TempSession {
    explicit Fixture(Language lang = Language::English, int start = 380) : TempSession(editionFor(lang, start)) {}

    // Slot s holds a curve that identifies it at every wavelength (binary
    // fractions, so a value written with 15 digits reads back exactly).
    void measure(int s, double base) {
        for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[s][i] = base + i * 0.125 + s * 0.0625;
        p.m.SlotMeasured[s] = true;
    }

    RecordingView view{p};
};

// Everything a failed read must leave as it was.
struct SlotState {
    SlotArray<ReflSpectrum> refl;
    SlotArray<bool> measured;
    SlotArray<SlotInfoRecord> info;
    bool operator==(const SlotState&) const = default;
};
inline SlotState stateOf(const DataModel& m) { return {m.SlotReflectance, m.SlotMeasured, m.SlotInfo}; }

} // namespace mira::test::datafiles
