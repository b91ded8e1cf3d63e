#pragma once
// The error numbers of file operations, and the number of a failed system
// call. The texts that carry them (descriptions, file messages) belong to the
// text rules (textrules/FileError.h).

namespace mira {

// Error numbers of file operations, one per kind of failure.
enum FileError : int {
    FileOk = 0,
    ErrOverflow = 6,          // a number too large for its field
    ErrSubscriptRange = 9,    // a count larger than the table that holds the items
    ErrTypeMismatch = 13,     // an item that does not convert to its number
    ErrBadFileName = 52,      // empty or malformed name
    ErrFileNotFound = 53,     // no such file (reading)
    ErrDeviceIO = 57,         // read/write failed at the device
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,     // a read past the last item/line of the file
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,   // a folder, pipe or device where a file was expected, and other access failures
    ErrPathNotFound = 76,     // the folder of the file does not exist
    ErrBadValue = 380,        // a value that is out of range for its setting ("Invalid property value")
};

// The error number of a failed system call on a file (`e` is errno);
// `reading` tells a missing file (reading) from a missing folder (writing).
int FileErrorFromErrno(int e, bool reading);
// The same for a read or write that failed on a file already open: there an
// errno with no number of its own is a device error.
int TransferErrorFromErrno(int e, bool reading);

} // namespace mira
