#pragma once
// What every file-reader fuzz target shares: a source of fuzz-chosen values,
// a fresh program in its own folder, a dump of the whole data model, and the
// stop that makes the fuzzer keep an input that broke a rule.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "measure/Program.h"
#include "support/ScriptedMsgBox.h"

namespace mira::fuzz {

// Prints what went wrong (with the target and edition being run) and aborts,
// so that libFuzzer saves the input and the replay test fails.
[[noreturn]] void Fail(const std::string& what, const std::string& detail = "");
// Set by the runner: names the target and edition in every failure.
void SetContext(const std::string& context);

// Where two dumps first differ, as text for a failure report.
std::string FirstDifference(const std::string& a, const std::string& b);

// Values taken one after another from the fuzz input; past its end every
// value is the smallest choice (zero bytes), so a short input still builds a
// whole file.
class ValueSource {
public:
    ValueSource(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    uint8_t byte();
    uint16_t u16();
    uint64_t u64();
    bool flag() { return byte() & 1; }
    // Mostly false: true about one time in `oneIn` (false for a zero byte, so
    // that an input of zeros builds the plainest file).
    bool rarely(int oneIn = 8) { return byte() % oneIn == oneIn - 1; }
    // lo..hi inclusive.
    long long in(long long lo, long long hi);
    template <typename T> const T& pick(std::initializer_list<T> options) {
        return options.begin()[in(0, static_cast<long long>(options.size()) - 1)];
    }
    // An integer near the edges that readers check (16-bit and 32-bit limits,
    // 0, +-1, small values) or any 32-bit value.
    long long integer();
    // A finite double: edge values (0, -0, the smallest and largest, around
    // the data-value form's last digit), decimals of a few digits, or any bits.
    double real();
    // A text of at most maxLen characters without line ends: letters, digits,
    // commas, quotes, blanks, and characters of the edition's code page (and
    // some that it lacks).
    std::string text(const Edition& ed, size_t maxLen);

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Number texts in the forms a file may hold them and the strict reader takes:
// the print form, the general form, the shortest round-trip form, an exponent
// with E or D, a leading '+', blanks around.
std::string NumberItem(ValueSource& v, double x);
std::string IntegerItem(ValueSource& v, long long x);
// "#TRUE#", "#FALSE#", "True", "False", or a number (0 is False).
std::string BoolItem(ValueSource& v, bool b);
// A file header of the kind `kind` ("Environment", "Data", ...): mostly the
// edition's own at version `version`, sometimes in lower case, of the other
// model, without "Ver", or of another kind.
std::string Header(ValueSource& v, const Edition& ed, const std::string& kind, double version);

// The four editions, each input runs in all of them.
const std::vector<const Edition*>& Editions();
std::string EditionName(const Edition& ed);

// A fresh program as start-up leaves it before any file is read: defaults,
// a scripted message box, no window, and a start folder of its own (emptied
// on creation). `folder` picks one of a few folders kept for the process.
struct Session {
    Session(const Edition& ed, int folder);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Writes bytes as a file of the start folder.
    void put(const std::string& name, const std::string& bytes) const;
    // The bytes of a file of the start folder; empty when there is none.
    std::string get(const std::string& name) const;
    bool has(const std::string& name) const;

    Program p;
    test::ScriptedMsgBox box;
    std::string dir;
    // The curve of the readers that fill a caller's curve rather than the model.
    ReflSpectrum curve{};
};

// Every field of the data model, the workflow state and the session's curve,
// one "name=value" line each, doubles by their bits: two dumps are equal
// exactly when nothing changed.
std::string DumpModel(const DataModel& m, const Program::WorkflowState& w, const ReflSpectrum& curve);
inline std::string DumpModel(const Session& s) { return DumpModel(s.p.m, s.p.workflow, s.curve); }
// The same fields as bytes: equal exactly when the dumps are, and quicker.
std::string ModelBytes(const DataModel& m, const Program::WorkflowState& w, const ReflSpectrum& curve);
inline std::string ModelBytes(const Session& s) { return ModelBytes(s.p.m, s.p.workflow, s.curve); }

// Puts values into every part of the model that a reader could change, so
// that a failed read that touched anything shows in the dump. Slots 1..10
// hold curves, names, notes and dates; the configuration, startup values,
// calibration shift and curves are other than the defaults. Without
// `slotCurves` the slots hold names, notes and dates but no curve (a program
// that reads back a saved file: the DAT reader keeps the slots above the
// count it reads, which then must be as empty as they were when saved).
void Populate(Session& s, bool slotCurves = true);

} // namespace mira::fuzz
