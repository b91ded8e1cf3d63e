// The program's own icon: every window carries it from start-up on, and the
// version window shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/ProgramIcon.h"
#include "display/dialogs/Uversion2.h"
#include "sim/SimController.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"

using namespace mira;

namespace {

// How many different colours an image holds; a blank picture has one.
int colourCount(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
    return int(seen.size());
}

} // namespace

TEST(ProgramIcon, IsDrawnAtEverySizeAWindowAsksFor) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage img = icon.pixmap(size, size).toImage();
        EXPECT_EQ(img.size(), QSize(size, size));
        EXPECT_GT(colourCount(img), 8) << "the icon is blank";
    }
}

TEST(ProgramIcon, VersionWindowShowsIt) {
    for (Language lang : {Language::English, Language::Japanese}) {
        Program p(editionFor(lang, 380));
        test::ScriptedMsgBox box;
        p.msg.setBackend(&box);
        MainWindow w(p);
        uversion2 d(p, &w);
        d.show();
        const QImage shown = d.Image1->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(32, 32)); // 480 twips
        EXPECT_GT(colourCount(shown), 8) << "the version window's image is blank";
        d.hide();
    }
}

// The whole program started as an edition starts it, in a folder whose COM5
// leads to the simulated controller: once the main window is up, the
// application and every window carry the icon.
TEST(ProgramIcon, StartUpGivesItToEveryWindow) {
    sim::SimController sim;
    ASSERT_TRUE(sim.start());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_NO_FATAL_FAILURE(test::LinkCom5ToSimulator(sim, dir.path().toStdString()));
    test::InFolder folder(dir.path().toStdString());
    ASSERT_NO_FATAL_FAILURE(test::WriteStartFiles(editionFor(Language::English, 380), 5));
    QApplication::setWindowIcon(QIcon());

    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "start-up showed " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        MainWindow* main = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<MainWindow*>(top); m && m->isVisible()) main = m;
        if (!main) return;
        seen = true;
        EXPECT_FALSE(QApplication::windowIcon().isNull());
        EXPECT_FALSE(main->windowIcon().isNull());
        EXPECT_GT(colourCount(main->windowIcon().pixmap(32, 32).toImage()), 8);
        // A window opened later carries it too.
        uversion2 version(main->prog, main);
        EXPECT_FALSE(version.windowIcon().isNull());
        poll.stop();
        QApplication::exit(0);
    });
    poll.start();
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    EXPECT_EQ(runProgram(app, editionFor(Language::English, 380)), 0);
    EXPECT_TRUE(seen) << "the main window never showed";
}
