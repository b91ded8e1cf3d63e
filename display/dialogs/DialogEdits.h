#pragma once
// Pieces the settings dialogs share: a text box with a typing limit and a key
// filter, the up-down arrows beside a box, and selecting a box's whole text
// when it takes the focus.
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "editions/SettingsDialogTexts.h"

namespace mira {

// A text box that takes at most `limit` characters from the operator and,
// with a filter, only those characters (control keys such as Backspace always
// pass). A text set by the program is shown whole, however long, and is not
// filtered: a stored value never loses characters by being shown.
//
// A box whose text goes into a file also takes only characters the file's
// code page holds (setCodePage), so that what the operator sees is what the
// file will hold. A character outside it is refused as it is typed, with a
// beep; a paste or a drop is taken whole or refused whole, with a beep, when
// it brings a character the box does not take or grows the text beyond the
// limit. A key typed beyond the limit or outside the filter is dropped with
// a beep as well.
//
// It is a single-line box: of a pasted, dropped or composed text it keeps
// what comes before the first line end (CR or LF) or tab (the end of a
// spreadsheet's cell), and it refuses one holding any other control
// character, a C1 control (U+0080..U+009F, the next-line character among
// them), a line-separator or paragraph-separator character whole, with a
// beep. Every box the operator types a line into is one of these.
class LimitedLineEdit : public QLineEdit {
public:
    explicit LimitedLineEdit(QWidget* parent, int limit = 0, const QString& allowed = {});
    int limit() const { return limit_; }
    const QString& allowed() const { return allowed_; }
    // The code page (Edition::codePage) of the file the text goes into;
    // empty: any character.
    void setCodePage(const std::string& codePage) { codePage_ = codePage; }
    const std::string& codePage() const { return codePage_; }
    // Sounds the refusal; tests count it instead.
    std::function<void()> beep;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int limit_;       // 0: no limit
    QString allowed_; // empty: any character
    std::string codePage_;
};

// The characters typed at most into a slot's name (the main window's name
// boxes and the test-information dialog's test numbers).
inline constexpr int kSlotNameChars = 12;

inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kDigitsAndPoint = QStringLiteral("0123456789.");

// Up and down arrows beside a text box.
class UpDownButtons : public QWidget {
public:
    explicit UpDownButtons(QWidget* parent);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

// The whole text of the box is selected whenever it takes the focus, so that
// typing replaces it.
void SelectAllOnFocus(QLineEdit* box);
// Moves the focus to the box and selects its whole text.
void FocusAndSelectAll(QLineEdit* box);

// Sets the caption of every control of `dialog` named in `captions` (the
// dialog's own name sets its window title).
void SetDialogCaptions(QWidget* dialog, const Edition& ed, const std::vector<DialogCaption>& captions);

} // namespace mira
