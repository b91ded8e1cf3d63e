#include "settings/ConfigFiles.h"

namespace mira {

void WireConfigFiles(Program&) {}

} // namespace mira
