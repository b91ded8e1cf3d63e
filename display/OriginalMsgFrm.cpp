#include "display/OriginalMsgFrm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "display/Twips.h"
#include "display/WindowPlacement.h"

namespace mira {

namespace {
constexpr int kDesignWidthTw = 5415;
constexpr int kShortTextWidthTw = 5505;
} // namespace

MsgBoxLayout computeMsgLayout(int labelWidthTw, int labelHeightTw, long dlgtype) {
    MsgBoxLayout l;
    // Every call starts from the design width; a label that leaves more than
    // 450 twips free keeps the short-text width, a wider one sets the width.
    const int labelRight = l.labelLeftTw + labelWidthTw;
    l.widthTw = kDesignWidthTw - 450 > labelRight ? kShortTextWidthTw : labelWidthTw + 600;
    l.heightTw = labelHeightTw + l.labelTopTw + 1200;
    l.buttonTopTw = l.heightTw - 600;

    const int half = l.widthTw / 2;
    const int bw = l.buttonWidthTw;
    using B = MsgButton;
    auto show = [&](B b, int left) {
        l.visible[int(b)] = true;
        l.leftTw[int(b)] = left;
    };
    switch (dlgtype & 15) {
    case MsgOkCancel:
        show(B::Ok, half - bw - 80);
        show(B::Cancel, half + 80);
        l.tabOrder = {B::Ok, B::Cancel, B::Yes, B::No};
        break;
    case MsgYesNoCancel:
        show(B::Yes, half - bw - bw / 2 - 80);
        show(B::No, half - bw / 2);
        show(B::Cancel, bw / 2 + half + 80);
        l.tabOrder = {B::Yes, B::No, B::Cancel, B::Ok};
        break;
    case MsgYesNo:
        show(B::Yes, half - bw - 80);
        show(B::No, half + 80);
        l.tabOrder = {B::Yes, B::No, B::Ok, B::Cancel};
        break;
    default: // OK alone; also the unused sets, so that every box can be answered
        show(B::Ok, half - bw / 2);
        l.tabOrder = {B::Ok, B::Yes, B::No, B::Cancel};
        break;
    }
    return l;
}

QString msgDisplayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

OriginalMsgDialog::OriginalMsgDialog(const std::string& text, long dlgtype, const std::string& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("OriginalMsgFrm");
    setWindowTitle(QString::fromStdString(title));
    setModal(true);

    lblCmmnt_ = new QLabel(this);
    lblCmmnt_->setObjectName("lblCmmnt");
    lblCmmnt_->setTextFormat(Qt::PlainText); // a path or a '<' in a message must show as typed
    lblCmmnt_->setWordWrap(false);
    lblCmmnt_->setText(msgDisplayText(text));
    lblCmmnt_->adjustSize();

    const char* names[4] = {"btnOK", "btnCancel", "btnYes", "btnNo"};
    const char* captions[4] = {"OK", "Cancel", "Yes", "No"};
    const int answers[4] = {AnswerOk, AnswerCancel, AnswerYes, AnswerNo};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(names[i]);
        b->setAutoDefault(true); // Enter presses the button that has the focus
        const int a = answers[i];
        connect(b, &QPushButton::clicked, this, [this, a] {
            answer_ = a;
            accept();
        });
        buttons_[i] = b;
    }

    const QSize ls = lblCmmnt_->size();
    layout_ = computeMsgLayout(ls.width() * kTwipsPerPixel, ls.height() * kTwipsPerPixel, dlgtype);
    lblCmmnt_->move(tw(layout_.labelLeftTw), tw(layout_.labelTopTw));
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = buttons_[i];
        b->setGeometry(tw(layout_.leftTw[i]), tw(layout_.buttonTopTw), tw(layout_.buttonWidthTw),
                       tw(layout_.buttonHeightTw));
        b->setVisible(layout_.visible[i]);
    }
    for (int i = 0; i + 1 < 4; ++i)
        setTabOrder(buttons_[int(layout_.tabOrder[i])], buttons_[int(layout_.tabOrder[i + 1])]);
    setFixedSize(tw(layout_.widthTw), tw(layout_.heightTw));
}

void OriginalMsgDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    buttons_[int(layout_.tabOrder[0])]->setFocus(Qt::OtherFocusReason);
}

void OriginalMsgDialog::keyPressEvent(QKeyEvent* e) {
    // Escape would close the box as if its close box had been used, which a
    // question such as the shut-down one reads as "do not save"; only a
    // button or the close box answers.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

int QtMsgBoxBackend::show(const std::string& text, long dlgtype, const std::string& title) {
    OriginalMsgDialog box(text, dlgtype, title, DialogOwner());
    box.exec();
    return box.answer();
}

} // namespace mira
