// Runs fuzz targets without libFuzzer, over their built-in seeds and saved
// inputs, so that the normal test run catches a reader change that breaks a
// rule. Also writes the seeds for a fuzzing run.
//
//   mira_fuzz_replay TARGET [DIR|FILE...]    built-in seeds, then every input given
//   mira_fuzz_replay --list                  the targets, one a line
//   mira_fuzz_replay --write-seeds TARGET DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;
using namespace mira::fuzz;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void run(const std::string& target, const std::string& input, const std::string& what) {
    std::fprintf(stderr, "%s: %s (%zu bytes)\n", target.c_str(), what.c_str(), input.size());
    RunTarget(target, reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

int usage() {
    std::fprintf(stderr, "usage: mira_fuzz_replay TARGET [DIR|FILE...] | --list | --write-seeds TARGET DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    if (args[0] == "--list") {
        for (const std::string& t : TargetNames()) std::printf("%s\n", t.c_str());
        return 0;
    }
    if (args[0] == "--write-seeds") {
        if (args.size() != 3 || !IsTarget(args[1])) return usage();
        fs::create_directories(args[2]);
        int n = 0;
        for (const std::string& s : Seeds(args[1])) {
            std::ofstream f(fs::path(args[2]) / ("seed-" + std::to_string(++n)), std::ios::binary);
            f << s;
        }
        return 0;
    }
    const std::string& target = args[0];
    if (!IsTarget(target)) return usage();
    int count = 0;
    int n = 0;
    for (const std::string& s : Seeds(target)) {
        run(target, s, "seed " + std::to_string(++n));
        ++count;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        std::vector<fs::path> inputs;
        if (fs::is_directory(args[i])) {
            for (const auto& e : fs::directory_iterator(args[i]))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') inputs.push_back(e.path());
            std::sort(inputs.begin(), inputs.end());
        } else if (fs::exists(args[i])) {
            inputs.push_back(args[i]);
        }
        for (const fs::path& p : inputs) {
            run(target, slurp(p), p.filename().string());
            ++count;
        }
    }
    std::printf("%s: %d inputs, no rule broken (reads taken %ld, refused %ld over the four editions)\n",
                target.c_str(), count, Counts().taken, Counts().refused);
    return 0;
}
