// What the operator sees of the windows in every edition: the graph dialog
// shows all its tab captions at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QToolButton>
#include <memory>

#include "display/MainWindow.h"
#include "display/dialogs/DispSet.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

struct EditionCase {
    Language lang;
    int start;
    const char* name;
};
const EditionCase kEditions[] = {
    {Language::English, 380, "mira-en"},
    {Language::Japanese, 380, "mira-ja"},
    {Language::English, 440, "mira440-en"},
    {Language::Japanese, 440, "mira440-ja"},
};

// One edition's program with its main window, the owner of every other window.
struct EditionWindow {
    explicit EditionWindow(const EditionCase& e) : p(editionFor(e.lang, e.start)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        w = std::make_unique<MainWindow>(p);
    }
    Program p;
    test::ScriptedMsgBox box;
    std::unique_ptr<MainWindow> w;
};

void showNow(QWidget* w) {
    w->show();
    QApplication::processEvents();
}

} // namespace

TEST(GraphDialog, EveryTabCaptionIsInViewAtOnceInEveryEdition) {
    for (const EditionCase& ed : kEditions) {
        SCOPED_TRACE(ed.name);
        EditionWindow e(ed);
        dispset d(e.p, e.w.get());
        showNow(&d);
        const QTabBar* bar = d.SSTab1->tabBar();
        EXPECT_TRUE(d.SSTab1->rect().contains(bar->geometry()));
        EXPECT_GE(bar->width(), bar->sizeHint().width()); // room for every caption whole
        int shown = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            ++shown;
            SCOPED_TRACE(bar->tabText(i).toStdString());
            const QRect r = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(r)) << r.left() << ".." << r.right() << " in " << bar->width();
        }
        EXPECT_EQ(shown, ed.start == 380 ? 6 : 5);
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    }
}
