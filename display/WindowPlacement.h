#pragma once
// Where the program's dialogs, boxes and windows open: over the window that
// owns them, centred on it.
class QWidget;

namespace mira {

// The window a dialog or box opened now belongs to: the modal dialog that is
// open (the one that asked), else the active window, else the main window.
// The platform names the active window only some time after a dialog or box
// has closed, and not at all for a window it did not activate; a box without
// an owner would open in the middle of the screen instead of over the window
// it is about.
QWidget* DialogOwner();

// Moves a window that is about to be shown so that it stands centred on
// `owner`'s window, kept inside the owner's screen. Dialogs centre themselves
// on their parent; other windows (the thickness graph) need this.
void CentreOnOwner(QWidget& window, const QWidget& owner);

} // namespace mira
