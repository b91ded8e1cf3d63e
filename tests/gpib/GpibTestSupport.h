#pragma once
// What the GPIB tests share: the calls of the initialisation and of an
// exposure as the simulated library logs them, and a start folder for the
// program over GPIB.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "textrules/FileError.h"
#include "textrules/SafeSave.h"

namespace mira {

using Log = std::vector<std::string>;

inline const Log kInitCalls = {
    "gp_init(0,0,0)",
    "gp_delm(t,128)",
    "gp_delm(l,128)",
    "gp_tmout(10)",
    "gp_cli()",
    "gp_cli()",
    "gp_ren()",
    "gp_clr( 15)",
    "gp_wsrq(5)",
    "gp_rds( 15)",
    "gp_wrt( 15,INTGTM 500)",
    "gp_wrt( 15,INTGCT 1)",
    "gp_wrt( 15,PHILL 1,I   )",
    "gp_wsrq(5)",
    "gp_rds( 15)",
    "gp_wrt( 15,LRKSHT 0    )",
    "gp_wrt( 15,EPSHT 0,I)",
    "gp_wsrq(5)",
    "gp_rds( 15)",
};

inline Log measurementCalls(bool background) {
    Log l;
    if (background) l.push_back("gp_wrt( 15,LRKSHT 1    )");
    for (const char* c : {"gp_wrt( 15,PHILL 0,I   )", "gp_wsrq(5)", "gp_rds( 15)", "gp_wrt( 15,EPSHT 1,I)",
                          "gp_wsrq(5)", "gp_rds( 15)", "gp_trg( 15)", "gp_wsrq(20)", "gp_rds( 15)",
                          "gp_wrt( 15,MEASDT 0)", "gp_tfrin( 15,1024)", "gp_wrt( 15,EPSHT 0,I)", "gp_wsrq(5)",
                          "gp_rds( 15)", "gp_wrt( 15,PHILL 1,I   )", "gp_wsrq(5)", "gp_rds( 15)"})
        l.push_back(c);
    if (background) l.push_back("gp_wrt( 15,LRKSHT 0    )");
    return l;
}

// Runs a test in a folder and goes back afterwards, whatever happens.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// The startup file with COM port 0, the default configuration and the
// calibration file in the current folder.
inline void writeGpibStartFiles(const Edition& ed) {
    Program setup(ed);
    InitDefaultsModel(setup.m);
    SetConfigDefaults(setup.m);
    setup.m.StartDir = std::filesystem::current_path().string();
    setup.m.ComPort = 0;
    ASSERT_TRUE(SaveConfigFile(setup, "mira.env"));
    ASSERT_TRUE(SaveStartupFile(setup));
    ASSERT_EQ(SaveTextFileAtomic("mira.cal", "MIRA-LX " + ed.rangeText + " Ver 3.21 Calibration File\r\n 4 \r\n",
                                 ed.codePage),
              FileOk);
}

} // namespace mira
