#include "textrules/SafeSave.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textrules/CodePage.h"
#include "textrules/FileError.h"

namespace mira {

namespace {

// Rewrites an existing file where it is. The room is reserved first, so that a
// full disk is found before anything is overwritten.
int writeInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno, false);
    auto failWith = [fd](int err) {
        ::close(fd);
        return err;
    };
    if (!bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return failWith(ErrDiskFull);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith(TransferErrorFromErrno(errno, false));
        }
        done += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) return failWith(ErrDeviceIO);
    return ::close(fd) == 0 ? FileOk : ErrDeviceIO;
}

} // namespace

int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage) {
    return SaveBytesAtomic(path, FromUtf8(utf8, codePage));
}

int SaveBytesAtomic(const std::string& pathIn, const std::string& bytes) {
    namespace fs = std::filesystem;
    if (pathIn.empty() || pathIn.back() == '/') return ErrBadFileName;
    std::string path = pathIn;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path target = fs::read_symlink(path, ec);
        if (!ec) path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
    }
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // Only a regular file is ever replaced: never a folder, a device or a pipe.
    if (existed && !S_ISREG(old.st_mode)) return ErrPathFileAccess;
    if (existed && ::access(path.c_str(), W_OK) != 0) return ErrPermissionDenied; // read-only file stays read-only

    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int e = errno;
        // A folder that lets the user write its files but not create new
        // ones: the file itself is all that can be written.
        if (existed) return writeInPlace(path, bytes);
        return FileErrorFromErrno(e, false);
    }
    const std::string tmp(name.data());
    auto failWith = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return err;
    };
    // Keep the mode of the file being replaced; a new file gets the usual 0666 less umask.
    mode_t mode = existed ? (old.st_mode & 07777) : 0;
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith(TransferErrorFromErrno(errno, false));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failWith(ErrDeviceIO);
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return ErrDeviceIO;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = FileErrorFromErrno(errno, false);
        ::unlink(tmp.c_str());
        return e;
    }
    return FileOk;
}

} // namespace mira
