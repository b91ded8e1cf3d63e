#pragma once
// Numbers in the text boxes of the settings dialogs.
#include <string>

namespace mira {

// Whether the whole text of a box is one number, and its value: blanks
// around it, a sign, a decimal point and an exponent are allowed; an empty
// box, a lone point or trailing characters are no number.
bool BoxNumber(const std::string& text, double& v);

// A number as a box shows it: the general number form without a leading
// blank and with a "0" before a leading point ("500", "10.5", "0.5",
// "-0.25", "1E-05").
std::string BoxText(double v);

} // namespace mira
