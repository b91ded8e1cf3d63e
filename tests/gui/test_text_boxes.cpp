// Text boxes with a typing limit, a key filter or a code page: what the
// operator types, pastes or drops, and what the program puts in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <memory>

#include "display/MainWindow.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/DialogEdits.h"
#include "support/display/Typing.h"

using namespace mira;
using mira::test::press;
using mira::test::type;

namespace {

// The ways a text comes into a box other than typing.
enum class Way { KeyboardPaste, MenuPaste, Drop, InputMethod };
const Way kWays[] = {Way::KeyboardPaste, Way::MenuPaste, Way::Drop, Way::InputMethod};

const char* wayName(Way w) {
    switch (w) {
    case Way::KeyboardPaste: return "Ctrl+V";
    case Way::MenuPaste: return "context menu Paste";
    case Way::Drop: return "drop";
    case Way::InputMethod: return "input method";
    }
    return "";
}

// Brings `text` in at the caret (a drop: at the end).
void bringIn(QLineEdit* box, const QString& text, Way way) {
    switch (way) {
    case Way::KeyboardPaste: {
        QApplication::clipboard()->setText(text);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &k);
        break;
    }
    case Way::MenuPaste: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // Its Paste item, known by its shortcut whatever the language of its caption.
        const QString shortcut =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().endsWith(shortcut)) paste = a;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at(box->width() - 2, box->height() / 2);
        // The drag enters the box first, which makes it the drop's target.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        ASSERT_TRUE(drop.isAccepted());
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

struct CountedBox {
    LimitedLineEdit box;
    int beeps = 0;
    CountedBox(int limit, const QString& allowed = {}) : box(nullptr, limit, allowed) {
        box.beep = [this] { ++beeps; };
    }
};

} // namespace

TEST(LimitedBox, WhatTheProgramSetsIsShownWholeAndTypingStaysLimited) {
    CountedBox b(6);
    b.box.setText("Sample-2024-03-07-A");
    EXPECT_EQ(b.box.text(), "Sample-2024-03-07-A");
    EXPECT_TRUE(b.box.hasAcceptableInput());
    // The long text takes nothing more, but may be shortened.
    b.box.end(false);
    type(&b.box, "X");
    EXPECT_EQ(b.box.text(), "Sample-2024-03-07-A");
    EXPECT_EQ(b.beeps, 1) << "a refused key is heard";
    press(&b.box, Qt::Key_Backspace);
    EXPECT_EQ(b.box.text(), "Sample-2024-03-07-");
    b.box.clear();
    type(&b.box, "ABCDEFGH");
    EXPECT_EQ(b.box.text(), "ABCDEF");
    EXPECT_EQ(b.beeps, 3) << "one beep for each key beyond the limit";
}

TEST(LimitedBox, AKeyOutsideTheFilterIsDroppedWithABeep) {
    CountedBox b(3, kDigits);
    type(&b.box, "4a5");
    EXPECT_EQ(b.box.text(), "45");
    EXPECT_EQ(b.beeps, 1);
    press(&b.box, Qt::Key_Backspace);
    EXPECT_EQ(b.box.text(), "4");
    EXPECT_EQ(b.beeps, 1) << "control keys always pass";
}

TEST(LimitedBox, PastesAndDropsAreTakenWholeOrRefusedWholeWithABeep) {
    const struct {
        int limit;
        QString allowed;
        QString before; // set by the program, the caret at its end
        QString brought;
        QString after; // the box's text afterwards; the refused ones keep `before`
    } cases[] = {
        {6, {}, "AB", "CDEF", "ABCDEF"},
        {6, {}, "AB", "CDEFG", "AB"},                     // would grow beyond the limit
        {6, {}, "Sample-2024", "X", "Sample-2024"},       // a long text takes nothing more
        {3, kDigits, "4", "50", "450"},
        {3, kDigits, "4", "5x", "4"},                     // a character the filter refuses
        {3, kDigits, "", " 38", " 38"},                   // blanks as the program shows around numbers
        {0, {}, "Notes", " and more notes", "Notes and more notes"},
    };
    for (const auto& c : cases) {
        for (Way way : kWays) {
            SCOPED_TRACE(c.before.toStdString() + " + " + c.brought.toStdString() + " by " + wayName(way));
            CountedBox b(c.limit, c.allowed);
            b.box.setText(c.before);
            b.box.end(false);
            bringIn(&b.box, c.brought, way);
            EXPECT_EQ(b.box.text(), c.after);
            EXPECT_EQ(b.beeps, c.after == c.before ? 1 : 0);
            EXPECT_TRUE(b.box.hasAcceptableInput());
        }
    }
}

// The boxes whose text goes into a data file: the main window's name boxes,
// and the test number and notes of the test-information dialog.
TEST(CodePageBoxes, TakeOnlyWhatTheEditionsFilesCanHold) {
    const struct {
        Language lang;
        const char* text;
        const char* typed; // what typing it leaves in an empty box
        int typedBeeps;    // one per refused character
    } cases[] = {
        {Language::English, "Café-1", "Café-1", 0},   {Language::Japanese, "Café-1", "Caf-1", 1},
        {Language::English, "試料-1", "-1", 2},        {Language::Japanese, "試料-1", "試料-1", 0},
        {Language::Japanese, "ﾃﾞｰﾀ-1", "ﾃﾞｰﾀ-1", 0},   {Language::English, "€ 5", "€ 5", 0},
        {Language::English, "😀-1", "-1", 1},          {Language::Japanese, "😀-1", "-1", 1},
        {Language::Japanese, "Film A", "Film A", 0},
    };
    for (const auto& c : cases) {
        const Edition& ed = editionFor(c.lang, 380);
        Program p(ed);
        InitDefaultsModel(p.m);
        MainWindow w(p);
        AddinpFrm d(p);
        for (LimitedLineEdit* box : {w.SampNo_text[1], d.SampNo_txt[1], d.MesPoint_txt[1], d.DevNo_txt[1]}) {
            SCOPED_TRACE(std::string(c.text) + " in " + box->objectName().toStdString() +
                         (ed.japanese() ? " (Japanese)" : " (English)"));
            EXPECT_EQ(box->codePage(), ed.codePage);
            int beeps = 0;
            box->beep = [&beeps] { ++beeps; };
            const QString text = QString::fromUtf8(c.text);
            const bool fits = c.typedBeeps == 0;

            box->clear();
            type(box, text);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(beeps, c.typedBeeps);

            // Anything else is taken whole or refused whole with one beep.
            for (Way way : kWays) {
                SCOPED_TRACE(wayName(way));
                box->setText(QStringLiteral("No"));
                box->end(false);
                beeps = 0;
                bringIn(box, text, way);
                EXPECT_EQ(box->text(), fits ? QStringLiteral("No") + text : QStringLiteral("No"));
                EXPECT_EQ(beeps, fits ? 0 : 1);
            }
        }
        // A text the program sets is shown as it is, and the operator may go on typing after it.
        LimitedLineEdit* box = d.MesPoint_txt[1];
        const QString unreadable = QStringLiteral("Caf") + QChar(0xFFFD);
        box->setText(unreadable);
        box->end(false);
        type(box, QStringLiteral("-2"));
        EXPECT_EQ(box->text(), unreadable + QStringLiteral("-2"));
        EXPECT_TRUE(box->hasAcceptableInput());
        // The date box is read as a date, not kept as text.
        EXPECT_TRUE(d.MesDate_txt[1]->codePage().empty());
    }
}
