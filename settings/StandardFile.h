#pragma once
#include "measure/Program.h"

namespace mira {

bool LoadStandardFile(Program& p, const std::string& path, StandardRecord& std, StandardLine& chroma,
                      StandardLine& hue);
void AskSaveStandard(Program& p, std::string& path);

} // namespace mira
