#include "settings/StandardFile.h"

namespace mira {

// Standard files are not built yet: reading or writing one fails, nothing is asked.
bool LoadStandardFile(Program&, const std::string&, StandardRecord&, StandardLine&, StandardLine&) { return false; }
bool SaveStandardFile(Program&, const std::string&, const StandardRecord&, const StandardLine&, const StandardLine&) {
    return false;
}
void AskSaveStandard(Program&, std::string&) {}

} // namespace mira
