// Where the program's boxes and windows open: centred on the window that
// owns them, whatever the platform says about the active window just then.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/OriginalMsgFrm.h"
#include "display/QtSeams.h"
#include "display/ThickGraph.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Waiting.h"

using namespace mira;
using mira::test::FlatSpectrum;
using mira::test::ScriptedInstrument;
using mira::test::UseScriptedInstrument;

namespace {

// A shown, wired main window with the program's real boxes and a scripted
// instrument; slot 1 is measured, so measuring it again asks first.
class Places : public ::testing::Test {
protected:
    void SetUp() override {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.msg.setBackend(&quiet);
        link = &UseScriptedInstrument(p);
        p.seams.now = [] { return 45000.5; };
        p.m.ReferenceReflectance.fill(50);
        WireMainWindow(w);
        w.show();
        QApplication::processEvents();
        link->then({0, FlatSpectrum(100), {}, false})
            .then({0, FlatSpectrum(1100), {}, false})
            .then({0, FlatSpectrum(600), {}, false});
        w.Command1->click();
        w.Command2->click();
        w.Mes_bt[1]->click();
        ASSERT_TRUE(quiet.shown.empty()) << quiet.shown.front().text;
        ASSERT_TRUE(p.m.SlotMeasured[1]);
        // From here on the real boxes and the platform's error box.
        installQtSeams(p);
        ASSERT_TRUE(dir.isValid());
        existing = dir.filePath("mira.env").toStdString();
        test::spit(existing, "kept\n");
    }

    // Runs `ask`, waits for the message box it opens (the program's own or
    // the platform's), notes where that box stands and closes it. A box that
    // does not open is a failure.
    QRect boxOf(const std::function<void()>& ask) {
        QRect where;
        bool found = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<OriginalMsgDialog*>(modal) ? qobject_cast<QDialog*>(modal)
                                                                : qobject_cast<QMessageBox*>(modal);
            if (!box) return;
            found = true;
            where = box->frameGeometry();
            box->reject();
        });
        poll.start();
        ask();
        poll.stop();
        EXPECT_TRUE(found) << "no box opened";
        return where;
    }

    // Saving the configuration under the name of a file that is there: the
    // file dialog (a stand-in that closes as the platform's does) and then
    // the program's question.
    void saveOverExistingFile() {
        p.seams.fileDialog = [this](const FileDialogRequest&) {
            QDialog fileDialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &w);
            QTimer::singleShot(0, &fileDialog, [&] { fileDialog.accept(); });
            fileDialog.exec();
            return FileDialogResult{false, existing, 1};
        };
        w.item("ENVIRON_NAME")->trigger();
    }

    Program p{editionFor(Language::English, 380)};
    test::ScriptedMsgBox quiet;
    ScriptedInstrument* link = nullptr;
    MainWindow w{p};
    QTemporaryDir dir;
    std::string existing;
};

void expectCentredOn(const QRect& box, const QRect& owner) {
    ASSERT_TRUE(box.isValid());
    EXPECT_LE((box.center() - owner.center()).manhattanLength(), 4)
        << "box at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << ", owner at "
        << owner.x() << "," << owner.y() << " " << owner.width() << "x" << owner.height();
}

} // namespace

// Each question comes after another box has closed, as in use: the platform
// then names no active window for a while.
TEST_F(Places, BoxesOpenCentredOnTheMainWindow) {
    const struct {
        const char* what;
        std::function<void()> ask;
    } cases[] = {
        {"re-measure", [this] { w.Mes_bt[1]->click(); }},
        {"file exists", [this] { saveOverExistingFile(); }},
        {"re-measure again", [this] { w.Mes_bt[1]->click(); }},
        {"file exists again", [this] { saveOverExistingFile(); }},
        {"GPIB error", [this] { p.seams.platformError("GPIB error", "GPIB"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectCentredOn(boxOf(c.ask), w.frameGeometry());
    }
    // Nothing was answered with OK: the file is as it was.
    EXPECT_EQ(test::slurp(existing), "kept\n");
}

TEST_F(Places, ABoxAskedFromADialogIsCentredOnThatDialog) {
    QDialog asking(&w);
    asking.setModal(true);
    asking.resize(300, 200);
    QRect box;
    {
        test::WhileModal whileAsking([&] {
            box = boxOf([this] { p.msg.MsgCall("Question", MsgOkCancel, "T"); });
            asking.accept();
        });
        asking.exec();
    }
    expectCentredOn(box, asking.frameGeometry());
}

TEST_F(Places, ThicknessGraphOpensCentredOnTheMainWindowAndStaysWhereLeft) {
    w.item("THICK_GRAPH")->trigger();
    auto* g = w.findChild<ThickGraph*>("ThickGraph", Qt::FindDirectChildrenOnly);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->isVisible());
    EXPECT_NE(g->pos(), QPoint(0, 0));
    expectCentredOn(g->frameGeometry(), w.frameGeometry());
    // Moved by the operator, closed and opened again: where it was left.
    g->move(g->pos() + QPoint(40, 30));
    const QPoint left = g->pos();
    g->close();
    w.item("THICK_GRAPH")->trigger();
    EXPECT_EQ(g->pos(), left);
}
