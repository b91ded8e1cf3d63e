#include "textrules/FileError.h"

#include <cerrno>

#include "textrules/NumberForms.h"

namespace mira {

std::string ErrorDescription(int err) {
    switch (err) {
    case ErrOverflow: return "Overflow";
    case ErrSubscriptRange: return "Subscript out of range";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrBadFileName: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrDeviceIO: return "Device I/O error";
    case ErrDiskFull: return "Disk full";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrBadValue: return "Invalid property value";
    default: return "Application-defined or object-defined error";
    }
}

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

std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark) {
    std::string m = action + "(" + NumberText(err) + ")" + "\r\r" + kindName + ":" + path;
    if (!remark.empty()) m += "\r\r" + remark;
    return m;
}

} // namespace mira
