/*
 * Maps the errno of a failed system call to the program's file error numbers; any errno not listed
 * here becomes ErrPathFileAccess.
 */
#include "disk/DiskErrors.h"

#include <cerrno>

namespace mira {

int FileErrorFromErrno(int e, bool reading) {
    switch (e) {
    case ENOENT: return reading ? ErrFileNotFound : ErrPathNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrPermissionDenied;
    case EISDIR: return ErrPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL: return ErrBadFileName;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    case EIO: return ErrDeviceIO;
    default: return ErrPathFileAccess;
    }
}

int TransferErrorFromErrno(int e, bool reading) {
    const int err = FileErrorFromErrno(e, reading);
    // After an open, ErrPathFileAccess would point at the wrong cause, so for example an EBADF or
    // EISDIR read gives ErrDeviceIO, while ENOSPC stays ErrDiskFull.
    return err == ErrPathFileAccess ? ErrDeviceIO : err;
}

} // namespace mira
