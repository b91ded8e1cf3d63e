/*
 * Each target name is turned into a file reader, and each input is run through it once per
 * edition. The input is split into files or built from fuzz-chosen values, read in a fresh,
 * populated session, and on failure compared against a snapshot of the model. A read that succeeds
 * is saved, then read back in a second and a third session. The values read and the saved bytes
 * must match from round to round. The counters are shared by every run in the process.
 */
#include "fuzz/FuzzTarget.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/Readers.h"
#include "measure/MsgBox.h"

namespace mira::fuzz {

namespace {

// Incremented once per edition per input in exercise, as taken or refused.
RunCounts counts;

// The name splits at its last dash, so "dat10-values" gives the reader "dat10" with values set.
// The reader's name must equal everything before the dash.
const FileReader* findReader(const std::string& target, bool& values) {
    const size_t dash = target.rfind('-');
    if (dash == std::string::npos) return nullptr;
    const std::string kind = target.substr(dash + 1);
    if (kind != "bytes" && kind != "values") return nullptr;
    values = kind == "values";
    for (const FileReader& r : FileReaders())
        if (target.compare(0, dash, r.name) == 0 && std::strlen(r.name) == dash) return &r;
    return nullptr;
}

// Always yields at least one file: an input without a separator is one file, and "A" followed by a
// separator gives {"A", ""}.
Files splitFiles(std::string_view input) {
    Files files;
    for (;;) {
        const size_t at = input.find(kFileSeparator);
        files.emplace_back(input.substr(0, at));
        if (at == std::string_view::npos) return files;
        input.remove_prefix(at + kFileSeparator.size());
    }
}

// The inverse of splitFiles: joining its result gives back the same bytes.
std::string joinFiles(const Files& files) {
    std::string s;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) s += kFileSeparator;
        s += files[i];
    }
    return s;
}

// Extra input files beyond the reader's names are dropped. Names without an input file are not
// written.
void putFiles(const FileReader& r, const Session& s, const Files& files) {
    for (size_t i = 0; i < files.size() && i < r.files.size(); ++i) s.put(r.files[i], files[i]);
}

// Runs the reader on the files lying in the session's folder, checking that a
// failure changes nothing but what the reader keeps on purpose. True when the main read succeeded.
bool readChecked(const FileReader& r, Session& s, const char* which) {
    // The expected model is the one before the read, with what a refused read sets on purpose
    // applied to it: for calibration, a WavelengthShift of 4.
    DataModel expected = s.p.m;
    if (r.failed) r.failed(expected);
    const Program::WorkflowState workflow = s.p.workflow;
    const ReflSpectrum curve = s.curve;
    const std::string before = ModelBytes(expected, workflow, curve);
    if (!r.load(s)) {
        // Fields the reader may keep from a partial read are copied from the actual model into the
        // expected one. Only then is the comparison made against the expected model rather than
        // the plain snapshot.
        if (r.failedKeeps) r.failedKeeps(expected, s.p.m);
        if (ModelBytes(s) != (r.failedKeeps ? ModelBytes(expected, workflow, curve) : before))
            Fail(std::string("a failed read of ") + which + " changed the data model",
                 FirstDifference(DumpModel(expected, workflow, curve), DumpModel(s)));
        return false;
    }
    // The file beside the main one is checked against the model as the main read left it. Its
    // failure does not make the result false.
    if (r.loadMore) {
        DataModel read = s.p.m;
        const Program::WorkflowState readWorkflow = s.p.workflow;
        if (!r.loadMore(s)) {
            if (r.failedMore) r.failedMore(read, s.p.m);
            if (ModelBytes(read, readWorkflow, s.curve) != ModelBytes(s))
                Fail(std::string("a failed read of the file beside ") + which + " changed the data model",
                     FirstDifference(DumpModel(read, readWorkflow, s.curve), DumpModel(s)));
        }
    }
    return true;
}

// Saves from the session into its own folder and gives back the files written.
Files saveFiles(const FileReader& r, Session& s, const char* which) {
    // Old files are removed first, so has() sees only what this save wrote. The list stops at the
    // first name not written, so nothing after a missing file is returned.
    for (const std::string& name : r.files) std::filesystem::remove(s.path(name));
    if (!r.save(s)) {
        std::string shown;
        for (const auto& b : s.box.shown) shown += b.text + "\n";
        Fail(std::string("saving ") + which + " failed", shown);
    }
    Files files;
    for (const std::string& name : r.files) {
        if (!s.has(name)) break;
        files.push_back(s.get(name));
    }
    return files;
}

// A fresh program reads files the program wrote: every reader must take them.
void readBack(const FileReader& r, Session& s, const Files& files, const char* which) {
    putFiles(r, s, files);
    // Cleared so that a failure report shows only the messages of this read.
    s.box.shown.clear();
    if (!r.load(s) || (r.loadMore && !r.loadMore(s))) {
        std::string shown;
        for (const auto& b : s.box.shown) shown += b.text + "\n";
        Fail(std::string("the program cannot read back ") + which, shown + "\n--- file ---\n" + joinFiles(files).substr(0, 2000));
    }
}

// built is true for value targets. answer is given to the message box only for readers that ask.
void exercise(const FileReader& r, const Edition& ed, const Files& files, bool built, int answer) {
    SetContext(std::string(r.name) + (built ? "-values" : "-bytes") + " in " + EditionName(ed));
    Session s1(ed, 0);
    Populate(s1);
    putFiles(r, s1, files);
    if (r.asks) s1.box.answer(answer);
    const bool ok = readChecked(r, s1, "the input");
    ++(ok ? counts.taken : counts.refused);
    if (built && r.crossCheck) r.crossCheck(ed, files, ok, s1);
    // Refused inputs end here, and so do readers without a writer, such as the board reader.
    if (!ok || !r.save) return;

    const Files first = saveFiles(r, s1, "what the input held");
    // The session is populated without slot curves, because the DAT reader keeps the slots above
    // the count it reads.
    Session s2(ed, 1);
    Populate(s2, false);
    readBack(r, s2, first, "the first save");
    const std::string v1 = r.values(s1), v2 = r.values(s2);
    if (v1 != v2) Fail("the values read differ after a save and a read", FirstDifference(v1, v2));
    // What the reader reads back survives one save unchanged: the curves of
    // the data files are compared here, in their data-value form.
    const Files second = saveFiles(r, s2, "the first save");
    // Only the first exactAfterOneSave files must already match after one save. Every file is
    // compared after the second and third saves.
    for (size_t i = 0; i < r.exactAfterOneSave && i < first.size(); ++i)
        if (i >= second.size() || first[i] != second[i])
            Fail("the first and second saves of " + r.files[i] + " differ",
                 FirstDifference(first[i], i < second.size() ? second[i] : ""));

    Session s3(ed, 2);
    Populate(s3, false);
    readBack(r, s3, second, "the second save");
    const std::string v3 = r.values(s3);
    if (v2 != v3) Fail("the values differ after the second save and read", FirstDifference(v2, v3));
    const Files third = saveFiles(r, s3, "the second save");
    if (joinFiles(second) != joinFiles(third))
        Fail("the second and third saves differ", FirstDifference(joinFiles(second), joinFiles(third)));
}

} // namespace

const RunCounts& Counts() { return counts; }

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const FileReader& r : FileReaders()) {
        names.push_back(std::string(r.name) + "-bytes");
        names.push_back(std::string(r.name) + "-values");
    }
    return names;
}

bool IsTarget(const std::string& target) {
    bool values = false;
    return findReader(target, values) != nullptr;
}

void RunTarget(const std::string& target, const uint8_t* data, size_t size) {
    bool values = false;
    const FileReader* r = findReader(target, values);
    if (!r) Fail("no such fuzz target", target);
    for (const Edition* ed : Editions()) {
        if (values) {
            ValueSource v(data, size);
            // A new ValueSource per edition means each edition makes the same choices from the
            // same bytes. Cancel is answered about one time in six.
            const int answer = v.rarely(6) ? AnswerCancel : AnswerOk;
            exercise(*r, *ed, r->build(v, *ed), true, answer);
        } else {
            exercise(*r, *ed, splitFiles(std::string_view(reinterpret_cast<const char*>(data), size)), false, AnswerOk);
        }
    }
}

std::vector<std::string> Seeds(const std::string& target) {
    bool values = false;
    const FileReader* r = findReader(target, values);
    if (!r) Fail("no such fuzz target", target);
    std::vector<std::string> seeds;
    if (values) {
        // Fixed value-target seeds: empty, all zeros (the plainest file), all 0xff bytes, a byte
        // ramp, and xorshift noise from a fixed start, so the seeds are the same in every run.
        seeds.push_back("");
        seeds.push_back(std::string(64, '\0'));
        seeds.push_back(std::string(512, '\xff'));
        std::string ramp, noise;
        for (int i = 0; i < 1024; ++i) ramp += static_cast<char>(i);
        uint32_t x = 2463534242u;
        for (int i = 0; i < 4096; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            noise += static_cast<char>(x);
        }
        seeds.push_back(ramp);
        seeds.push_back(noise);
        return seeds;
    }
    for (const auto& names : r->fixtures) {
        Files files;
        for (const std::string& n : names) {
            // Fixtures come from the MIRA_TEST_DATA folder, and a missing one aborts. The files of
            // one fixture are joined with the separator, as a byte input holds them.
            std::ifstream f(std::string(MIRA_TEST_DATA) + "/" + n, std::ios::binary);
            if (!f) Fail("missing fixture", n);
            std::ostringstream s;
            s << f.rdbuf();
            files.push_back(s.str());
        }
        seeds.push_back(joinFiles(files));
    }
    // The writers' own files are added for each of the four editions.
    if (r->writerSeeds)
        for (const Edition* ed : Editions())
            for (const Files& f : r->writerSeeds(*ed)) seeds.push_back(joinFiles(f));
    return seeds;
}

} // namespace mira::fuzz
