#pragma once
// Every place where the program touches the disk: reading a file whole,
// whether a name is taken, following links, and saving a file without ever
// losing the one that was there. Bytes only: the code pages and the text
// rules sit above (textrules/TextReader.h, textrules/TextSave.h).
//
// Each routine returns FileOk or an error number of disk/DiskErrors.h; none
// shows a message, and none ever waits on a pipe or a device.
#include <string>

#include "disk/DiskErrors.h"

namespace mira {

// ---------------------------------------------------------------------------
// Reading

// The whole regular file at `path`. A folder, a pipe or a device gives
// ErrPathFileAccess and is not read (a pipe without a writer would wait for
// one, a device may never end). An empty path gives ErrBadFileName, a
// missing file ErrFileNotFound.
int ReadFileBytes(const std::string& path, std::string& bytes);

// True when `path` names a file that can be opened for reading; False for a
// folder, an empty path, a missing or unreadable file. The open commands ask
// this.
bool FileExists(const std::string& path);

// True when anything but a folder stands at `path`: a file whatever its
// permissions (also one the user may only write, or one an access list
// hides), a pipe, a device, a link, also one that leads nowhere. A save asks
// before it replaces what is there.
bool NameTaken(const std::string& path);

// ---------------------------------------------------------------------------
// Links

// The name at the end of the chain of symbolic links at `path` (`path`
// itself when it is no link); a relative link counts from the folder it
// lies in. A link in a sticky folder that every user may write (a shared
// folder such as /tmp) is followed only when it belongs to the user or to
// the folder's owner, as the system does for its own opens: one that
// another user planted there gives ErrPermissionDenied. A chain longer than
// the system's own limit (a loop) gives ErrPathFileAccess.
int FollowLinks(const std::string& path, std::string& file);

// ---------------------------------------------------------------------------
// Saving

// Saves `bytes` at `path` without losing the file that was there: when the
// save fails, the file holds its old bytes.
//
// A chain of links at `path` is followed (FollowLinks) and the file at its
// end is the one saved; the links stay. Only a regular file is ever
// replaced (a folder, pipe or device gives ErrPathFileAccess, at once), and
// never one without any write permission bit, whoever saves
// (ErrPermissionDenied).
//
// The bytes go to a temporary file of a short name beside the file, are
// flushed to disk, and the temporary file is renamed over the name. A new
// file gets the mode the system gives new files there. A file that is
// replaced keeps its owner, group, permission bits and extended attributes,
// its access list among them.
//
// The file is rewritten where it is instead, with its old contents put back
// when the new ones cannot all be written, only where renaming would lose
// something or cannot be done: a file with more than one name, a new file
// that cannot carry the owner, group, mode or an attribute, a folder where
// the user may not create files, a sticky folder that refuses the rename, a
// name that is a mount point. That rewrite is not atomic: the room is
// reserved first and a failed write is undone, but a program or machine
// that stops in the middle of it leaves the file part new, part old. Every
// other failure (no inode left, too many open files, a device error) is
// reported and changes nothing. No temporary file is left behind either way.
//
// A write past the process's file-size limit fails like any other write once
// IgnoreFileSizeSignal has run.
int SaveBytesSafely(const std::string& path, const std::string& bytes);

// By default the platform ends a process whose write goes past its file-size
// limit. Once this has run (at the program's start), such a write fails with
// its error instead. A handler of the process's own is left in place.
void IgnoreFileSizeSignal();

} // namespace mira
