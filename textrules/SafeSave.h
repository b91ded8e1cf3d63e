#pragma once
// Saving a file without ever losing the one that was there.
#include <string>

namespace mira {

// Saves `utf8` converted to `codePage` at `path` without ever leaving a
// half-written file there: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`.
// On failure the temporary file is removed and an existing file at `path` is
// untouched. A symbolic link at `path` is followed (its target is replaced).
// Where no temporary file can be made beside an existing, writable file (a
// folder the user may write files in but not create them), the file itself
// is rewritten in place; only then can a failed write leave it damaged.
// Returns FileOk or the error number.
int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage);
// The same for bytes that are already in their final encoding.
int SaveBytesAtomic(const std::string& path, const std::string& bytes);

} // namespace mira
