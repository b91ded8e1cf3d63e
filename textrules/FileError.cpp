/*
 * Maps the disk's error numbers to the edition's description texts and builds the message shown
 * for a failed file operation.
 */
#include "textrules/FileError.h"

#include "editions/ErrorTexts.h"
#include "textrules/NumberForms.h"

namespace mira {

std::string ErrorDescription(int err, const Edition& ed) {
    const ErrorTexts& t = errorTexts(ed);
    // Any number without its own case gets the edition's general text.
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

std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark) {
    // NumberText puts a blank before a non-negative number, which gives "( 53)"; two carriage
    // returns separate each part.
    std::string m = action + "(" + NumberText(err) + ")" + "\r\r" + kindName + ":" + path;
    if (!remark.empty()) m += "\r\r" + remark;
    return m;
}

} // namespace mira
