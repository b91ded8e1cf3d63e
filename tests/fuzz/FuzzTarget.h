#pragma once
// The fuzz targets: two for every file reader of Readers.h.
//   "<reader>-bytes":  the input is the file itself (files that lie beside it
//                      follow, each after kFileSeparator);
//   "<reader>-values": the input chooses the values of well-formed files.
// Every input runs in all four editions, each time in a fresh program with no
// window. A failed read must leave the data model exactly as it was (but for
// what the reader changes on purpose); a successful read saved and read again
// must give the same values (and the file that holds only what its reader
// reads back the same bytes), and the second and third saves must be the same
// bytes. Any difference aborts with a report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mira::fuzz {

// Between the files of one byte input. Text files never hold NULs.
constexpr std::string_view kFileSeparator{"\0\0\0\0", 4};

std::vector<std::string> TargetNames();
bool IsTarget(const std::string& target);

// Runs one input; aborts on any broken rule.
void RunTarget(const std::string& target, const uint8_t* data, size_t size);

// How many reads of inputs the readers took and refused so far (all editions).
struct RunCounts {
    long taken = 0;
    long refused = 0;
};
const RunCounts& Counts();

// Built-in seeds of a target: for a byte target the fixtures and the files
// the program's own writers make, for a value target a few fixed patterns.
std::vector<std::string> Seeds(const std::string& target);

} // namespace mira::fuzz
