#pragma once
// The program's own icon, drawn from the vector image built into the program
// (display/icons/mira-lx.svg), so that it needs no file beside the program
// and no image plug-in.
#include <QIcon>
#include <QPixmap>

namespace mira {

// The icon at the sizes window frames, task bars and the version window ask
// for. Null only when the built-in image cannot be read.
QIcon ProgramIcon();

// The image drawn at size x size pixels on a transparent ground.
QPixmap ProgramIconPixmap(int size);

} // namespace mira
