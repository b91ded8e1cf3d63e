#pragma once
// Saving a text file: the text converted to the edition's code page, then
// saved by the disk's safe save (disk/Disk.h), which never loses the file
// that was there.
#include <string>

namespace mira {

// SaveBytesSafely of `utf8` converted to `codePage`. Returns FileOk or the
// error number.
int SaveTextFileSafely(const std::string& path, const std::string& utf8, const std::string& codePage);

} // namespace mira
