#pragma once
// What every save does with the name the operator chose, in one step that
// the File menu's, the dialogs' and the close's saves all take, so that none
// leaves a part out or takes the parts in another order:
//
//   1. the save dialog's default extension goes to a name chosen without one;
//   2. a name that one of the program's files is going to record must be one
//      it can record (CheckRecordablePath);
//   3. what is to be saved must be ready (a dialog's boxes must read);
//   4. the replace question, when anything but a folder stands at the name
//      or at another file the save writes beside it (also a file the user
//      cannot read); only an explicit OK replaces it;
//   5. the save, which shows its own message when it fails;
//   6. the name becomes the one in use.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measure/Program.h"

namespace mira {

// A save dialog's request: its `filter`, the filter chosen at first, and the
// extension the save gives a name chosen without one. Every save asks for
// its name with one, so that its default extension goes wherever the
// request goes, as a platform save dialog's default suffix does.
FileDialogRequest SaveDialogRequest(std::string filter, int filterIndex, DefaultExtension defaultExtension);

// A name chosen in a file dialog (or typed into a box), as it was given,
// with the default extension of the request it was chosen by (none for an
// open dialog).
struct ChosenName {
    ChosenName(const FileDialogRequest& request, std::string chosen, int filterIndex = 1)
        : typed(std::move(chosen)), filterIndex(filterIndex), defaultExtension(request.defaultExtension) {}
    // A name that the session holds already (ConfigPath): saved as it is.
    explicit ChosenName(std::string path) : typed(std::move(path)), defaultExtension(DefaultExtension::None()) {}

    std::string typed;
    int filterIndex = 1;
    DefaultExtension defaultExtension;

    // The name the save writes: `typed`, with the default extension of the
    // filter chosen when its file name holds no dot.
    std::string path() const { return defaultExtension.addTo(typed, filterIndex); }
};

// The file dialog of `request`, open or save. Nothing when the operator
// cancelled it or chose no name, or when there is no dialog.
std::optional<ChosenName> AskFileName(Program& p, const FileDialogRequest& request);

// How one save takes its steps.
struct SaveSteps {
    // A name that one of the program's files is going to record (the
    // configuration's, the standard's, a reference or index file's): the
    // action and kind of file of the message that refuses a name that file
    // cannot hold. Null: the name is recorded nowhere.
    const char* recordAction = nullptr;
    const char* recordKind = nullptr;
    // Before the question: whether there is something to save. False after
    // its own message.
    std::function<bool()> ready;
    // The replace question, in its style, under the edition's warning title.
    std::string question;
    long questionStyle = kStyleOkCancelWarning;
    // The other files the save writes beside the name (a CSV data file's
    // additional-data file): the question is asked once when anything stands
    // at the name or at one of them.
    std::function<std::vector<std::string>(const std::string& path)> alsoWritten;
    // Names the operator has agreed to replace already (or that this session
    // owns): no question for them.
    std::vector<std::string> agreed;
    // The save. False after its own message. None where the name is taken
    // now for saves to come (the printer's PDF file).
    std::function<bool(const std::string& path)> save;
    // The saved name becomes the one in use.
    std::function<void(const std::string& path)> adopt;
};

enum class SaveOutcome {
    Saved,    // saved (or, without a save, taken) and adopted
    Declined, // nothing written: no name chosen, the name refused, nothing ready to save, or the file kept
    Failed,   // the save failed, after its message
};

// The steps of one save under `name`.
SaveOutcome SaveUnderChosenName(Program& p, const ChosenName& name, const SaveSteps& steps);

// A save dialog's name, then SaveUnderChosenName.
SaveOutcome SaveAs(Program& p, const FileDialogRequest& request, const SaveSteps& steps);

// SaveAs for a save that must not be given up lightly (the close's): a name
// that did not take the file brings the dialog back on it, for another name,
// until the file is saved (True) or the dialog is cancelled (False).
bool SaveAsUntilSaved(Program& p, FileDialogRequest request, const SaveSteps& steps);

} // namespace mira
