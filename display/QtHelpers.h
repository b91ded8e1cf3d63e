#pragma once
// Small pieces the windows and dialogs share: texts and colours of the logic
// as Qt takes them, and the hourglass pointer around a long piece of work.
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <string>

#include "measure/DataModel.h"

namespace mira {

// The program's texts are UTF-8, whether held as std::string or as literals.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline QString qs(const char* s) { return QString::fromUtf8(s); }
// And back: what a box holds, as the logic takes it.
inline std::string boxText(const QLineEdit* b) { return b->text().toStdString(); }

// A colour of the data model (a slot's line colour) for painting.
inline QColor colourOf(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Shows the hourglass pointer for as long as it lives; nested ones stack, the
// pointer comes back when the outermost ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace mira
