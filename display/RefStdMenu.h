#pragma once
// The menu commands that open the reference / coating index dialog and the
// standard dialog, with what the main window does around each.
namespace mira {

class MainWindow;

// Reference setting: the dialog in reference mode; an OK takes its curve as
// the reference reflectance; the view is redrawn after OK and Cancel alike.
void ReferenceSettingCommand(MainWindow& w);
// Film-thickness setting: the dialog in film mode; an OK takes its curve as
// the coating (or board) index and shows or hides the thickness controls.
void ThicknessSettingCommand(MainWindow& w);
// Standard setting: the dialog, then the judgement headings, the selected
// slot judged again, the redraw and the chromaticity panel's diagram.
void StandardSettingCommand(MainWindow& w);

// Connects REF_DISP, THICK_SET and STD_SET.
void WireReferenceAndStandard(MainWindow& w);

} // namespace mira
