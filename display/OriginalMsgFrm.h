#pragma once
// The real message box: a small fixed modal dialog that sizes itself to its
// text and centres the chosen buttons at its bottom. No icon, no sound, no
// wrapping. All sizes are worked out in twips first (computeMsgLayout), so the
// rules can be checked without a window.
#include <QDialog>
#include <QString>
#include <array>

#include "measure/MsgBox.h"

class QLabel;
class QPushButton;

namespace mira {

enum class MsgButton { Ok = 0, Cancel = 1, Yes = 2, No = 3 };

struct MsgBoxLayout {
    int widthTw = 0;  // client width of the box
    int heightTw = 0; // client height of the box
    int labelLeftTw = 360;
    int labelTopTw = 360;
    int buttonTopTw = 0;
    int buttonWidthTw = 1215;
    int buttonHeightTw = 375;
    std::array<bool, 4> visible{};         // by MsgButton
    std::array<int, 4> leftTw{};           // by MsgButton; meaningful for visible buttons
    std::array<MsgButton, 4> tabOrder{};   // first one takes the focus
};

// Geometry of one box from the size of its text (in twips) and its button set
// (the icon bits of dlgtype are ignored).
MsgBoxLayout computeMsgLayout(int labelWidthTw, int labelHeightTw, long dlgtype);

// The box's text as shown: CR LF and lone CR both break the line.
QString msgDisplayText(const std::string& text);

// One shown box. Built afresh for every call and answered once.
class OriginalMsgDialog : public QDialog {
    Q_OBJECT
public:
    OriginalMsgDialog(const std::string& text, long dlgtype, const std::string& title, QWidget* parent = nullptr);

    int answer() const { return answer_; }
    QPushButton* button(MsgButton b) const { return buttons_[int(b)]; }
    QLabel* textLabel() const { return lblCmmnt_; }
    const MsgBoxLayout& msgLayout() const { return layout_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* lblCmmnt_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    MsgBoxLayout layout_;
    int answer_ = AnswerClosed;
};

// MsgCall's backend in the program: shows an OriginalMsgDialog modally over
// the active window and returns its answer (0 when closed by its close box).
class QtMsgBoxBackend : public MsgBoxBackend {
public:
    int show(const std::string& text, long dlgtype, const std::string& title) override;
};

} // namespace mira
