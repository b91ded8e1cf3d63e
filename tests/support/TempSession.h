#pragma once
// A program as start-up leaves it before any file is read (the model's and
// the configuration's defaults), started in a fresh temporary folder, with
// its message boxes recorded and answered by a ScriptedMsgBox.
#include <string>

#include "measure/DataModel.h"
#include "measure/Program.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

namespace mira::test {

struct TempSession {
    explicit TempSession(const Edition& ed) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path.string();
    }
    TempSession(const TempSession&) = delete;
    TempSession& operator=(const TempSession&) = delete;

    // A file of that name in the start folder.
    std::string path(const std::string& name) const { return dir / name; }

    // Declared before the program, so that they outlive it.
    ScriptedMsgBox box;
    TempDir dir;
    Program p;
};

} // namespace mira::test
