// mira-simctl: the simulated controller as a program of its own, so that the
// operator's program can be tried without an instrument.
//
//   mira-simctl [--link COMn] [--model 380|440] [--no-pacing] [--quick-exposure] [--startup-file]
//   mira-simctl --gpib [--model 380|440] [--startup-file]
//
// --link COMn      makes the link COMn in the current folder point to the
//                  simulator's terminal (the program opens COM n through it);
//                  the link is removed when the simulator ends.
// --model          the detector calibration of the 380-780 or 440-840 nm model.
// --no-pacing      replies as fast as the terminal goes instead of at 57600 baud.
// --quick-exposure exposures take no time instead of the sampling time.
// --startup-file   when the current folder has no startup file (mira.int),
//                  writes one for COM n with the model's calibration, the
//                  default configuration file (mira.env) it names and a
//                  wavelength calibration file (mira.cal) with the default shift.
// --gpib           the instrument is the simulated GPIB library (libU2GPLIB.so,
//                  loaded by the program itself), not this controller: with
//                  --startup-file the startup file gives COM port 0; then exits.
//
// Under the objective: the first exposure after a background is the reference
// glass, every later one a coated sample (the film grows thicker each time).
// Runs until interrupted or terminated.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "editions/Edition.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/TextSave.h"
#include "sim/SimController.h"

namespace {

int usage() {
    std::cerr << "usage: mira-simctl [--link COMn] [--model 380|440] [--no-pacing] [--quick-exposure] "
                 "[--startup-file]\n"
                 "       mira-simctl --gpib [--model 380|440] [--startup-file]\n";
    return 2;
}

int portNumberOf(const std::string& link) {
    if (link.size() > 3 && link.compare(0, 3, "COM") == 0) {
        int n = 0;
        for (char c : link.substr(3)) {
            if (c < '0' || c > '9') return 5;
            n = n * 10 + (c - '0');
        }
        return n;
    }
    return 5;
}

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool isSymlink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string linkTarget(const std::string& path) {
    char buf[4096];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Reports what the program's file writers would show in a message box.
class StderrBox : public mira::MsgBoxBackend {
public:
    int show(const std::string& text, long, const std::string& title) override {
        std::cerr << "mira-simctl: " << title << ": " << text << "\n";
        return mira::AnswerOk;
    }
};

// A startup file for COM n with the model's default calibration, and the
// default configuration it names, written by the program's own writers;
// files that exist are left alone.
bool writeStartupFiles(int model, int port) {
    if (exists("mira.int")) return true;
    mira::Program p(mira::editionFor(mira::Language::English, model >= 390 ? 440 : 380));
    StderrBox box;
    p.msg.setBackend(&box);
    mira::InitDefaultsModel(p.m);
    mira::SetConfigDefaults(p.m);
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    p.m.StartDir = cwd;
    p.m.ComPort = port;
    p.m.ConfigPath = "mira.env";
    if (!exists(p.m.ConfigPath) && !mira::SaveConfigFile(p, p.m.ConfigPath)) return false;
    if (!exists("mira.cal")) {
        // The wavelength calibration file with the default shift.
        const std::string cal =
            "MIRA-LX " + p.ed.rangeText + " Ver 3.21 Calibration File\r\n" + mira::PrintForm(4) + "\r\n";
        if (mira::SaveTextFileSafely("mira.cal", cal, p.ed.codePage) != mira::FileOk) return false;
    }
    return mira::SaveStartupFile(p);
}

} // namespace

int main(int argc, char** argv) {
    mira::sim::SimOptions options;
    options.bytesPerSecond = 5760;
    options.realExposure = true;
    std::string link;
    bool startupFile = false;
    bool gpib = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else if (a == "--model" && i + 1 < argc) {
            const std::string m = argv[++i];
            if (m != "380" && m != "440") return usage();
            options.model = std::stoi(m);
        } else if (a == "--no-pacing") {
            options.bytesPerSecond = 0;
        } else if (a == "--quick-exposure") {
            options.realExposure = false;
        } else if (a == "--startup-file") {
            startupFile = true;
        } else if (a == "--gpib") {
            gpib = true;
        } else {
            return usage();
        }
    }
    if (link.find('/') != std::string::npos) return usage();
    if (gpib) {
        if (!link.empty()) return usage();
        if (startupFile && !writeStartupFiles(options.model, 0)) {
            std::cerr << "mira-simctl: cannot write the startup files\n";
            return 1;
        }
        return 0;
    }

    // The simulator's thread inherits this mask, so the signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, s);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    mira::sim::SimController sim(options);
    if (!sim.start()) {
        std::cerr << "mira-simctl: cannot create a pseudo-terminal: " << std::strerror(errno) << "\n";
        return 1;
    }
    if (!link.empty()) {
        if (exists(link) && !isSymlink(link)) {
            std::cerr << "mira-simctl: " << link << " exists and is not a link; leaving it alone\n";
            return 1;
        }
        // The files first: whoever waits for the link finds them in place.
        if (startupFile && !writeStartupFiles(options.model, portNumberOf(link)))
            std::cerr << "mira-simctl: cannot write the startup files\n";
        if (isSymlink(link)) unlink(link.c_str());
        if (symlink(sim.slavePath().c_str(), link.c_str()) != 0) {
            std::cerr << "mira-simctl: cannot create the link " << link << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    std::cout << "mira-simctl: controller on " << sim.slavePath();
    if (!link.empty()) std::cout << " (" << link << ")";
    std::cout << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    sim.stop();
    if (!link.empty() && isSymlink(link) && linkTarget(link) == sim.slavePath()) unlink(link.c_str());
    return 0;
}
