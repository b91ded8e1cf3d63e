#pragma once
// What the program asks of the platform besides its own message box: the
// platform's message box (GPIB errors), file dialogs, printer set-up, sleeping
// and the clock. The program gets the real ones; tests script them.
#include <functional>
#include <string>

#include "textrules/FilePaths.h"

class QPrinter; // the display side holds the printer; the set-up only edits it

namespace mira {

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;       // "Text (*.csv)|*.csv|..." pairs of description and pattern, '|'-separated
    int filterIndex = 1;      // 1-based
    std::string initialDir;
    std::string fileName;     // proposed name or path
    // A save dialog's default suffix: what the save adds to the name chosen
    // (measure/SaveAs.h sets it, with `save`, from the save's own request).
    DefaultExtension defaultExtension = DefaultExtension::None();
};

struct FileDialogResult {
    bool cancelled = true;
    std::string path;
    int filterIndex = 1;
};

struct Seams {
    // The platform's own message box: text, title; error icon and OK button.
    std::function<void(const std::string& text, const std::string& title)> platformError;
    std::function<FileDialogResult(const FileDialogRequest&)> fileDialog;
    // Printer set-up of the program's printer: returns false when the user
    // cancelled (the printer is then unchanged).
    std::function<bool(QPrinter& printer)> printerSetup;
    // Millisecond sleep used by the instrument links.
    std::function<void(int ms)> sleep;
    // Today's date and time as days since 1899-12-30.
    std::function<double()> now;
    // How long the serial link waits for one reply of the controller.
    int replyTimeoutMs = 40000;
};

} // namespace mira
