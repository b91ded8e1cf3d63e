#pragma once
// The texts of file failures: the description of an error number and the
// message that carries the number. The numbers themselves are the disk's
// (disk/DiskErrors.h).
#include <string>

#include "disk/DiskErrors.h"

namespace mira {

struct Edition;

// The platform's short description of an error number ("File not found") in
// the edition's language.
std::string ErrorDescription(int err, const Edition& ed);

// action "(" NumberText(err) ")" CR CR kindName ":" path [CR CR remark]
// e.g. "An error occurred while loading the data file( 53)\r\rData filename:/x/a.csv"
std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark = "");

} // namespace mira
