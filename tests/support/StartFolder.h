#pragma once
// A folder the whole program starts in, as an installation holds it: the
// startup file naming the COM port (0: GPIB), the default configuration and
// the calibration file with the default shift; for the serial link, a COM
// port that leads to the simulated controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "sim/SimController.h"
#include "textrules/FileError.h"
#include "textrules/TextSave.h"

namespace mira::test {

// Makes a folder the current one and goes back afterwards, whatever happens.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

// Writes the start files of `ed` into the current folder, the startup file
// naming COM port `comPort`.
inline void WriteStartFiles(const Edition& ed, int comPort) {
    Program setup(ed);
    InitDefaultsModel(setup.m);
    SetConfigDefaults(setup.m);
    setup.m.StartDir = std::filesystem::current_path().string();
    setup.m.ComPort = comPort;
    ASSERT_TRUE(SaveConfigFile(setup, "mira.env"));
    ASSERT_TRUE(SaveStartupFile(setup));
    ASSERT_EQ(SaveTextFileSafely("mira.cal", "MIRA-LX " + ed.rangeText + " Ver 3.21 Calibration File\r\n 4 \r\n",
                                 ed.codePage),
              FileOk);
}

// Makes COM5 in `dir` lead to the simulated controller, as the demo folder's does.
inline void LinkCom5ToSimulator(const sim::SimController& sim, const std::filesystem::path& dir) {
    ASSERT_EQ(::symlink(sim.slavePath().c_str(), (dir / "COM5").c_str()), 0);
}

} // namespace mira::test
