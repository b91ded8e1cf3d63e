#include "display/PlatformLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace mira {

QTranslator* UsePlatformLanguage(QCoreApplication& app, const Edition& ed, const QString& dir) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (!ed.japanese()) return nullptr;
    // Chosen by name, not by the system's locale: an operator's machine may
    // run in any language.
    auto* tr = new QTranslator(&app);
    if (!tr->load(QStringLiteral("qtbase_ja"), dir) || !QCoreApplication::installTranslator(tr)) {
        delete tr;
        return nullptr;
    }
    return tr;
}

} // namespace mira
