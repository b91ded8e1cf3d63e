#pragma once
#include "measure/Program.h"

namespace mira {

bool LoadStandardFile(Program& p, const std::string& path, StandardRecord& std, StandardLine& chroma,
                      StandardLine& hue);
bool SaveStandardFile(Program& p, const std::string& path, const StandardRecord& std, const StandardLine& chroma,
                      const StandardLine& hue);
void AskSaveStandard(Program& p, std::string& path);

} // namespace mira
