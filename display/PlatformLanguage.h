#pragma once
// The toolkit's own dialogs (open and save, print, printer set-up) speak the
// edition's language, whatever language the system runs in.
#include <QLibraryInfo>
#include <QString>

#include "editions/Edition.h"

class QCoreApplication;
class QTranslator;

namespace mira {

// Makes the toolkit's dialogs the toolkit's own rather than the desktop's
// (which follow the system's language) and, in the Japanese editions, loads
// the toolkit's Japanese translation from `dir`. Returns the translator
// installed (owned by `app`), or null: in the English editions, and when the
// translation is not there, which leaves those dialogs in English and the
// program running.
QTranslator* UsePlatformLanguage(QCoreApplication& app, const Edition& ed,
                                 const QString& dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace mira
