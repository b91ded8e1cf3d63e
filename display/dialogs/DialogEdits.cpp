#include "display/dialogs/DialogEdits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "textrules/CodePage.h"
#include "textrules/LineText.h"

namespace mira {

namespace {

bool fits(const LimitedLineEdit* box, QStringView text) {
    return box->codePage().empty() || FitsCodePage(text.toString().toStdString(), box->codePage());
}

// What a single-line box refuses outright: the control characters, the C1
// controls U+0080..U+009F among them (no one types them; a pasted one would
// go into a file as a byte of no character, or as '?'), and the two
// separators that other programs take for a line end besides CR and LF
// (line separator U+2028, paragraph separator U+2029). No code page of the
// files holds the separators, so the boxes bound to one refuse them already;
// every other box refuses them alike rather than cut a text at them, so that
// a cut always means a line end or a tab.
bool refusedInOneLine(QChar c) {
    const char16_t u = c.unicode();
    return IsControlCharacter(u) || (u >= 0x0080 && u <= 0x009F) || u == 0x2028 || u == 0x2029;
}

// Where a pasted, dropped or composed text ends for a single-line box: at a
// line end, or at a tab, which ends a spreadsheet's cell as a line end ends
// its row.
bool endsAPaste(QChar c) { return IsLineEnd(c.unicode()) || c.unicode() == u'\t'; }

// Every change the operator makes goes through the validator: typed keys
// (sifted by keyPressEvent first), pastes by keyboard, context menu or middle
// button, drops, input methods. It judges only what the change brings,
// against the text the box held before it, so a text the program set is
// never refused because of what it already holds.
class LimitValidator : public QValidator {
public:
    explicit LimitValidator(LimitedLineEdit* box) : QValidator(box), box_(box) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& now) { before_ = now; });
    }
    State validate(QString& input, int& pos) const override {
        // Setting a text clears the undo history; the operator's changes are
        // in it. What the program sets is shown whole.
        if (!box_->isUndoAvailable()) return Acceptable;
        if (input == before_) return Acceptable;
        auto [head, tail] = changedPart(before_, input);
        // A single-line box keeps what comes before the first line end of a
        // pasted, dropped or composed text, as the platform's own does: the
        // files are read line by line, and a line end in a name would shift
        // every row after it. A row copied from a spreadsheet ends its first
        // cell with a tab: that cell is what the box keeps.
        const qsizetype lineEnd = indexOfLineEnd(QStringView(input).mid(head, input.size() - head - tail));
        if (lineEnd >= 0) {
            input.remove(head + lineEnd, input.size() - tail - (head + lineEnd));
            pos = int(head + lineEnd);
            if (input == before_) return Acceptable;
            std::tie(head, tail) = changedPart(before_, input);
        }
        if (box_->limit() > 0 && input.size() > box_->limit() && input.size() > before_.size()) return refused();
        const QStringView brought = QStringView(input).mid(head, input.size() - head - tail);
        for (QChar c : brought)
            if (refusedInOneLine(c)) return refused();
        if (!box_->allowed().isEmpty()) {
            for (QChar c : brought)
                // A pasted number may carry the blanks the program shows around numbers (" 380").
                if (c != QLatin1Char(' ') && !box_->allowed().contains(c)) return refused();
        }
        if (!fits(box_, brought)) return refused();
        return Acceptable;
    }

private:
    State refused() const {
        if (box_->beep) box_->beep();
        return Invalid;
    }
    // The lengths of the common beginning and the common end of `before`
    // and `after`: what stands between them in `after` is what the change
    // brought. Never splits a surrogate pair.
    static std::pair<qsizetype, qsizetype> changedPart(const QString& before, const QString& after) {
        const qsizetype most = std::min(before.size(), after.size());
        qsizetype head = 0;
        while (head < most && before[head] == after[head]) ++head;
        if (head > 0 && after[head - 1].isHighSurrogate()) --head;
        qsizetype tail = 0;
        while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
        if (tail > 0 && after[after.size() - tail].isLowSurrogate()) --tail;
        return {head, tail};
    }
    static qsizetype indexOfLineEnd(QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i)
            if (endsAPaste(s[i])) return i;
        return -1;
    }

    LimitedLineEdit* box_;
    QString before_; // the last text the box took: the one before the change being validated
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(obj);
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
            box->selectAll();
        }
        return false;
    }
};

} // namespace

LimitedLineEdit::LimitedLineEdit(QWidget* parent, int limit, const QString& allowed)
    : QLineEdit(parent), beep([] { QApplication::beep(); }), limit_(limit), allowed_(allowed) {
    // A toolkit box always has a length of its own and cuts every text to it,
    // also one the program sets (32767 by default): a long name or note from a
    // file would lose its end on focus-out or OK. It is set to the largest the
    // toolkit takes, so it never limits; what the operator may type is
    // limited by `limit` alone.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LimitValidator(this));
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* e) {
    const QString typed = e->text();
    const bool character = !typed.isEmpty() && typed.front().isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        const qsizetype after = text().size() - selectedText().size() + typed.size();
        const bool filtered =
            !allowed_.isEmpty() && std::any_of(typed.begin(), typed.end(), [this](QChar c) { return !allowed_.contains(c); });
        if (!fits(this, typed) || filtered || (limit_ > 0 && after > limit_)) {
            // Dropped before it reaches the box, and heard: the operator
            // learns the key did nothing.
            e->accept();
            if (beep) beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    up = new QToolButton(this);
    down = new QToolButton(this);
    up->setObjectName("up");
    down->setObjectName("down");
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
}

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

void FocusAndSelectAll(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

void SetDialogCaptions(QWidget* dialog, const Edition& ed, const std::vector<DialogCaption>& captions) {
    for (const DialogCaption& c : captions) {
        const QString text = QString::fromUtf8(ed.pick(c.en, c.ja));
        const QString name = QString::fromLatin1(c.name);
        if (name == dialog->objectName()) {
            dialog->setWindowTitle(text);
        } else if (auto* g = dialog->findChild<QGroupBox*>(name)) {
            g->setTitle(text);
        } else if (auto* b = dialog->findChild<QAbstractButton*>(name)) {
            b->setText(text);
        } else if (auto* l = dialog->findChild<QLabel*>(name)) {
            l->setText(text);
        } else if (auto* page = dialog->findChild<QWidget*>(name)) {
            // A tab page: its caption is the tab's text.
            for (auto* tabs : dialog->findChildren<QTabWidget*>()) {
                const int i = tabs->indexOf(page);
                if (i >= 0) tabs->setTabText(i, text);
            }
        }
    }
}

} // namespace mira
