#include "textrules/FileError.h"

#include <cerrno>

#include "editions/ErrorTexts.h"
#include "textrules/NumberForms.h"

namespace mira {

std::string ErrorDescription(int err, const Edition& ed) {
    const ErrorTexts& t = errorTexts(ed);
    switch (err) {
    case ErrOverflow: return t.overflow;
    case ErrSubscriptRange: return t.subscriptRange;
    case ErrTypeMismatch: return t.typeMismatch;
    case ErrBadFileName: return t.badFileName;
    case ErrFileNotFound: return t.fileNotFound;
    case ErrDeviceIO: return t.deviceIO;
    case ErrDiskFull: return t.diskFull;
    case ErrInputPastEnd: return t.inputPastEnd;
    case ErrPermissionDenied: return t.permissionDenied;
    case ErrPathFileAccess: return t.pathFileAccess;
    case ErrPathNotFound: return t.pathNotFound;
    case ErrBadValue: return t.badValue;
    default: return t.other;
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

int TransferErrorFromErrno(int e, bool reading) {
    const int err = FileErrorFromErrno(e, reading);
    return err == ErrPathFileAccess ? ErrDeviceIO : err;
}

std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark) {
    std::string m = action + "(" + NumberText(err) + ")" + "\r\r" + kindName + ":" + path;
    if (!remark.empty()) m += "\r\r" + remark;
    return m;
}

} // namespace mira
