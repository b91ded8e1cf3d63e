#pragma once
// The startup file (mira.int in StartDir) and the configuration files (*.env),
// their readers and writers, and the File menu's configuration commands.
//
// The configuration reader takes a file over only when the whole of it was
// read and every value is usable; a file that fails half-way changes nothing.
// The startup file keeps what was read before a failure: it holds the
// installation's own values.
#include <string>

#include "measure/Program.h"
#include "measure/SaveAs.h"

namespace mira {

// What a configuration file holds besides Config.
struct ConfigContents {
    ConfigRecord Config;
    DisplayModeValue DisplayMode = ModeReflGraph;
    bool CursorToMinimum = true;
    bool ShowCursor = true;
    int SMinWave = 0;
    int SMaxWave = 0;
};

// StartDir + "/" + "mira.int".
std::string StartupFilePath(const Program& p);
// "MIRA-LX 380-780 Ver 3.21 Environment File" (440-840 in that model).
std::string EnvironmentHeader(const Edition& ed);

// The text of a configuration file (57 lines, UTF-8, CR LF) for `c`.
std::string ConfigFileText(const Edition& ed, const ConfigContents& c);
// The configuration currently in force.
ConfigContents CurrentConfig(const DataModel& m);

// Parses a configuration file's text over `c` (fields the layout does not hold
// keep their values). Returns FileOk, or the error number of the first
// failure; `version` receives the header's version (0 when the header is not
// a configuration header of this model: then nothing else was read).
int ParseConfigText(const Edition& ed, const std::string& utf8, ConfigContents& c, double& version,
                    std::string& header);

// Reads mira.int into ConfigPath, ComPort, LineCalibration and SettleTime,
// one item a line; the path it names is also Session.StartupConfigPath.
// False without a message when it is not a startup file of this model; False
// after the load message on any other failure, which keeps the items read
// before it.
bool LoadStartupFile(Program& p);
// Writes mira.int; False after its message. It names ConfigPath, unless this
// session neither read nor wrote a configuration: then the one the startup
// file named at start-up (Session.StartupConfigPath), where it named one.
bool SaveStartupFile(Program& p);
// True when mira.int in StartDir is a startup file of the other wavelength
// model, which LoadStartupFile does not read.
bool StartupFileOfOtherModel(const Program& p);
// Reads the configuration file at `path` into Config, DisplayMode, the cursor
// flags and SMinWave/SMaxWave; ConfigPath is left to the caller. False after
// the version or load message, with nothing changed.
bool LoadConfigFile(Program& p, const std::string& path);
// Writes the configuration file at `path`; False after its message (an
// existing file is then untouched). With no standard in use, the file names
// the standard file that could not be read at start-up, if any
// (Session.UnreadStandardPath).
bool SaveConfigFile(Program& p, const std::string& path);

// Saves the configuration over ConfigPath (Replace config file, and Yes at
// the close), which it keeps. A file that this session neither read nor
// wrote is replaced only after the replace question: Declined when the
// operator keeps it, Failed after the save's message.
SaveOutcome SaveConfigOverItsFile(Program& p);

// File menu commands.
void ENVIRON_OPEN_Click(Program& p);
void ENVIRON_SAVE_Click(Program& p);
void ENVIRON_NAME_Click(Program& p);
// Shut-down's save as, after saving over ConfigPath failed: the save dialog
// comes back on the last name chosen until the configuration is saved or the
// operator cancels the dialog.
void SaveConfigAsBeforeClosing(Program& p);

// Panel 3 of the main status bar: "Configuration filename:" + ConfigPath.
void ShowConfigPath(Program& p);

} // namespace mira
