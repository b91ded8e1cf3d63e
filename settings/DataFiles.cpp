#include "settings/DataFiles.h"

namespace mira {

void WireDataFiles(Program&) {}

} // namespace mira
