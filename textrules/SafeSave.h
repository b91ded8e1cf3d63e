#pragma once
// Saving a file without ever losing the one that was there.
#include <string>

namespace mira {

// Saves `utf8` converted to `codePage` at `path` without ever leaving a
// half-written file there: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`.
// On failure the temporary file is removed and an existing file at `path` is
// untouched.
//
// A chain of symbolic links at `path` is followed to its end, and the file
// there is the one replaced; the links stay. The file replaced keeps its
// owner, group and permission bits. Where a new file cannot carry them
// (another user's file in a shared folder), or where no file can be created
// or renamed beside an existing, writable file (a folder the user may write
// files in but not create them, another user's file in a sticky folder), the
// file itself is rewritten in place: its old contents are kept and put back
// when the new ones cannot all be written.
//
// A write past the process's file-size limit fails like any other write
// (IgnoreFileSizeSignal) instead of ending the program.
// Returns FileOk or the error number.
int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage);
// The same for bytes that are already in their final encoding.
int SaveBytesAtomic(const std::string& path, const std::string& bytes);

// By default the platform ends a process whose write goes past its file-size
// limit. Once this has run, such a write fails with its error instead. A
// handler of the process's own is left in place.
void IgnoreFileSizeSignal();

} // namespace mira
