#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "disk/Disk.h"

namespace mira {

int ReadFileBytes(const std::string& path, std::string& bytes) {
    if (path.empty()) return ErrBadFileName;
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device may already do something to it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, true);
    if (!S_ISREG(st.st_mode)) return ErrPathFileAccess;
    // Not waiting either should a pipe have taken the name in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return FileErrorFromErrno(errno, true);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ErrPathFileAccess;
    }
    constexpr size_t kMaxFile = 64u << 20; // settings and data files are small
    // Read straight into one string, sized by the file (one byte more, so
    // that the end shows without growing the string); a file that does not
    // tell its size (as those of /proc) grows it as it goes.
    const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    bytes.resize(expected > 0 ? std::min(expected, kMaxFile) + 1 : 65536);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = TransferErrorFromErrno(errno, true);
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
        if (used > kMaxFile) {
            ::close(fd);
            return ErrDeviceIO;
        }
    }
    ::close(fd);
    bytes.resize(used);
    return FileOk;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    // Without waiting: a pipe opened for reading waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return ok;
}

bool NameTaken(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
    // A link that leads nowhere (or round in a loop) still stands there.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace mira
