#include "measure/Workflow.h"

namespace mira {

void WireWorkflow(Program&) {}

} // namespace mira
