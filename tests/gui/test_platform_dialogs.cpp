// The toolkit's dialogs in the edition's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include "display/PlatformLanguage.h"
#include "display/QtSeams.h"

using namespace mira;

namespace {

const Edition* const kEditions[] = {&editionFor(Language::English, 380), &editionFor(Language::Japanese, 380),
                                    &editionFor(Language::English, 440), &editionFor(Language::Japanese, 440)};

std::string nameOf(const Edition& ed) {
    return std::string(ed.japanese() ? "Japanese " : "English ") + std::to_string(ed.startWave);
}

// Kana, kanji or full-width forms: a text the Japanese translation gave.
bool isJapanese(const QString& s) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

struct FileDialogTexts {
    QString lookIn, fileName, fileType, accept, cancel;
};

// Shows the program's save dialog (the real one) and reads its texts.
FileDialogTexts saveDialogTexts(Program& p, const QString& dir) {
    FileDialogTexts got;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = true;
        auto label = [d](const char* name) {
            const QLabel* l = d->findChild<QLabel*>(QString::fromLatin1(name));
            return l ? l->text() : QString();
        };
        got.lookIn = label("lookInLabel");
        got.fileName = label("fileNameLabel");
        got.fileType = label("fileTypeLabel");
        if (const auto* box = d->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : box->buttons()) {
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) got.accept = b->text();
                if (box->buttonRole(b) == QDialogButtonBox::RejectRole) got.cancel = b->text();
            }
        }
        d->reject();
    });
    FileDialogRequest r;
    r.save = true;
    r.title = "Save";
    r.filter = "Data file(*.csv)|*.csv|";
    r.initialDir = dir.toStdString();
    const FileDialogResult res = p.seams.fileDialog(r);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(res.cancelled);
    return got;
}

// Keeps the default locale of the process and gives it back.
struct LocaleGuard {
    QLocale before;
    ~LocaleGuard() { QLocale::setDefault(before); }
};

} // namespace

// The Japanese editions load the toolkit's Japanese translation, the English
// ones none, by the edition and not by the locale: each case runs under the
// other language's locale. Without the translation the program still runs,
// with the toolkit's dialogs in English.
TEST(PlatformLanguage, FileDialogSpeaksTheEditionsLanguage) {
    QTemporaryDir dir, empty;
    struct Case {
        const Edition* ed;
        bool withTranslation;
        bool japanese;
    };
    std::vector<Case> cases;
    for (const Edition* ed : kEditions) cases.push_back({ed, true, ed->japanese()});
    cases.push_back({&editionFor(Language::Japanese, 380), false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(*c.ed) + (c.withTranslation ? "" : ", translation missing"));
        LocaleGuard guard;
        QLocale::setDefault(c.ed->japanese() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QLocale::Japanese, QLocale::Japan));
        QTranslator* tr = c.withTranslation ? UsePlatformLanguage(*qApp, *c.ed) : UsePlatformLanguage(*qApp, *c.ed, empty.path());
        EXPECT_EQ(tr != nullptr, c.japanese);
        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
            << "the desktop's dialogs would speak the system's language";
        Program p(*c.ed);
        installQtSeams(p);
        const FileDialogTexts got = saveDialogTexts(p, dir.path());
        delete tr;
        if (c.japanese) {
            for (const QString& t : {got.lookIn, got.fileName, got.fileType, got.accept, got.cancel})
                EXPECT_TRUE(isJapanese(t)) << t.toStdString();
        } else {
            EXPECT_EQ(got.lookIn, "Look in:");
            EXPECT_EQ(got.fileName, "File &name:");
            EXPECT_EQ(got.fileType, "Files of type:");
            EXPECT_EQ(got.accept, "&Save");
            EXPECT_EQ(got.cancel, "Cancel");
        }
    }
}
