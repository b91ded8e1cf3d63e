#pragma once
// The file readers under fuzzing, one entry each. A new reader is one more
// entry in FileReaders() (Readers.cpp); tests/fuzz/CMakeLists.txt takes the
// names from the lines there that begin an entry (`{.name = "stock",`), and
// the runner does the rest:
//
//   {.name = "stock",
//    .files = {"x.stc"},
//    .load = [](Session& s) { return LoadStockFile(s.p, s.path("x.stc")); },
//    .save = [](Session& s) { return SaveStockFile(s.p, s.path("x.stc")); },
//    .values = [](const Session& s) { ...the values the file holds, as saved... },
//    .build = [](ValueSource& v, const Edition& ed) -> Files { ...a well-formed file... },
//    .fixtures = {{"some.stc"}},
//    .writerSeeds = ...files the program's writer makes...},
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace mira::fuzz {

// The bytes of a reader's files in the order of FileReader::files; a file
// past the end of the list is not there.
using Files = std::vector<std::string>;

struct FileReader {
    const char* name;
    // The files' names in the session's start folder; the first is the one
    // the reader is given, the others lie beside it.
    std::vector<std::string> files;
    // Reads the files into the session; true when the reader took them.
    bool (*load)(Session&);
    // A reader run after a successful `load` on what lies beside the file
    // (the additional-data file); true when it took it.
    bool (*loadMore)(Session&) = nullptr;
    // What a failed read changes on purpose, applied to the model as it was
    // before the read (the calibration shift falls back to 4).
    void (*failed)(DataModel&) = nullptr;
    // What a failed `load` keeps of what it read before the failure, copied
    // from the model after it (`after`) into the model before it
    // (`expected`): the startup file's items before the line that failed.
    void (*failedKeeps)(DataModel& expected, const DataModel& after) = nullptr;
    // What a failed `loadMore` keeps of what it read before the failure,
    // copied from the model after it (`after`) into the model before it
    // (`expected`): the additional-data file's names and notes stay when its
    // date row fails, and so do the dates that converted.
    void (*failedMore)(DataModel& expected, const DataModel& after) = nullptr;
    // Writes the files from the session; null where the program has no writer
    // for them (then a successful read is only checked for what it changed).
    bool (*save)(Session&) = nullptr;
    // The values the files hold, each in the form it is saved in, from the
    // session: equal for a session that read a file and one that read it
    // saved again.
    std::string (*values)(const Session&) = nullptr;
    // Well-formed files, in the edition's code page, from fuzz-chosen values.
    Files (*build)(ValueSource&, const Edition&) = nullptr;
    // Seeds for the byte target: fixtures under tests/data (one list of
    // names per seed, in the order of `files`) and the program's own files.
    std::vector<std::vector<std::string>> fixtures = {};
    std::vector<Files> (*writerSeeds)(const Edition&) = nullptr;
    // More checks of a read of built files (the board reader against the
    // data readers on the same file).
    void (*crossCheck)(const Edition&, const Files&, bool ok, const Session&) = nullptr;
    // The reader asks before it replaces slots (answered OK, in the value
    // target sometimes Cancel).
    bool asks = false;
    // How many of `files` hold only what the readers read back, so that the
    // first and second saves are the same bytes (the additional-data file also
    // holds colour values computed again from the saved curves).
    size_t exactAfterOneSave = 1;
};

const std::vector<FileReader>& FileReaders();

// Text in the edition's code page.
std::string Encode(const Edition& ed, const std::string& utf8);

} // namespace mira::fuzz
