#pragma once
// The printer as the program's printing code drives it. Positions are in
// twips (1/1440 inch) from the top left of the printable page. A print
// command may span several jobs of the printer: printing a window's image
// ends the job it is on, and whatever is printed after it starts a new one.
#include <stdexcept>
#include <string>

class QWidget;

namespace mira {

enum class PageOrientation : int { Portrait = 1, Landscape = 2 };

// The printer failed; the job that threw is still open until the caller
// cancels it with KillDoc.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;

    // Takes effect for the next page begun.
    virtual void SetOrientation(PageOrientation o) = 0;
    // Where the next text begins.
    virtual void SetPosition(int xTwips, int yTwips) = 0;
    // Prints a text (UTF-8) from the current position: TAB advances to the
    // next tab stop, CR LF starts a new line, and a line break follows the
    // text. An empty text only moves the position down one line; it never
    // begins a page.
    virtual void PrintText(const std::string& text) = 0;
    // Ends the current page; later output starts at the top of a new one.
    virtual void NewPage() = 0;
    // Ends the job and ejects its last page; right after NewPage it adds no
    // blank page, and with nothing printed it does nothing.
    virtual void EndDoc() = 0;
    // Puts the whole image of the window at the top left of the current
    // page, together with the text already printed there, and ends the job.
    virtual void PrintForm(QWidget& window) = 0;
    // Cancels after a failure: nothing stays open.
    virtual void KillDoc() = 0;
    // The print command is over: whatever its last job left open is ended.
    virtual void Finish() = 0;
};

} // namespace mira
