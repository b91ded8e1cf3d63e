#pragma once
// The simulated GPIB library's control calls, resolved from the library that
// the program loads by name (QLibrary("U2GPLIB") through the loader's path),
// so that a test scripts and reads the very instrument the program talks to.
#include <QLibrary>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "sim/gpib/SimU2gp.h"

namespace mira::test {

class SimGpib {
public:
    // True when the simulated library was found and has every control call.
    bool load() {
        if (!lib_.load()) return false;
        bool all = true;
        auto bind = [&](auto*& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib_.resolve(name));
            all = all && fn;
        };
        bind(reset, "simgp_reset");
        bind(setModel, "simgp_set_model");
        bind(fail, "simgp_fail");
        bind(scriptPoll, "simgp_script_poll");
        bind(setStage, "simgp_set_stage");
        bind(setFilm, "simgp_set_film");
        bind(saturateNext, "simgp_saturate_next");
        bind(setReadout, "simgp_set_readout");
        bind(logText, "simgp_log");
        bind(clearLog, "simgp_clear_log");
        bind(switches, "simgp_switches");
        return all;
    }
    QString error() const { return lib_.errorString(); }

    // The call log, one entry per call.
    std::vector<std::string> log() const {
        std::vector<std::string> out;
        std::istringstream in(logText());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    decltype(&simgp_reset) reset = nullptr;
    decltype(&simgp_set_model) setModel = nullptr;
    decltype(&simgp_fail) fail = nullptr;
    decltype(&simgp_script_poll) scriptPoll = nullptr;
    decltype(&simgp_set_stage) setStage = nullptr;
    decltype(&simgp_set_film) setFilm = nullptr;
    decltype(&simgp_saturate_next) saturateNext = nullptr;
    decltype(&simgp_set_readout) setReadout = nullptr;
    decltype(&simgp_log) logText = nullptr;
    decltype(&simgp_clear_log) clearLog = nullptr;
    decltype(&simgp_switches) switches = nullptr;

private:
    QLibrary lib_{QStringLiteral("U2GPLIB")};
};

} // namespace mira::test
