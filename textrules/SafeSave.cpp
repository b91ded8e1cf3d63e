#include "textrules/SafeSave.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textrules/CodePage.h"
#include "textrules/FileError.h"

namespace mira {

namespace {

// The longest chain of symbolic links followed, as the platform's own limit.
constexpr int kMaxLinks = 40;

// Writes `size` bytes at `offset` on; `done` tells how many were written,
// also when the write failed. 0 or the errno of the failure.
int writeAll(int fd, const char* data, size_t size, off_t offset, size_t& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The whole file open at `fd`. 0 or the errno of the failure.
int readAll(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        out.append(buf, static_cast<size_t>(n));
        at += n;
    }
}

// Rewrites an existing file where it is. The room is reserved first, so that
// a full disk is found before anything is overwritten; whatever fails after
// that (a file-size limit, the device), what was there is written back.
int writeInPlace(const std::string& path, const std::string& bytes) {
    // Read and write: the old contents are kept to be put back.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno, false);
    auto failWith = [fd](int err) {
        ::close(fd);
        return err;
    };
    std::string old;
    if (int e = readAll(fd, old)) return failWith(TransferErrorFromErrno(e, true));
    if (!bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return failWith(ErrDiskFull);
    size_t done = 0;
    int err = FileOk;
    if (int e = writeAll(fd, bytes.data(), bytes.size(), 0, done)) err = TransferErrorFromErrno(e, false);
    else if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) err = ErrDeviceIO;
    if (err == FileOk) return ::close(fd) == 0 ? FileOk : ErrDeviceIO;
    // The old contents go back over whatever part of the new ones got
    // written, at their old length. The new text stopped where the device or
    // the limit stopped it, so everything beyond is still the old file's.
    size_t back = 0;
    writeAll(fd, old.data(), old.size(), 0, back);
    if (back == old.size()) {
        if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fsync(fd);
    }
    return failWith(err);
}

// The file that a chain of symbolic links at `path` ends at (`path` itself
// when it is no link); a relative link counts from the folder it lies in.
int followLinks(const std::string& path, std::string& file) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            file = p.string();
            return FileOk;
        }
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) return FileErrorFromErrno(ec.value(), false);
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return FileErrorFromErrno(ELOOP, false);
}

// Gives the new file at `fd` the owner, group and permission bits of the
// file it replaces. False where it cannot carry them (only root gives a file
// away, and only a member of a group gives a file to it).
bool carryOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &now) != 0) return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777);
}

} // namespace

void IgnoreFileSizeSignal() {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL && !(now.sa_flags & SA_SIGINFO))
        std::signal(SIGXFSZ, SIG_IGN);
}

int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage) {
    return SaveBytesAtomic(path, FromUtf8(utf8, codePage));
}

int SaveBytesAtomic(const std::string& pathIn, const std::string& bytes) {
    IgnoreFileSizeSignal();
    if (pathIn.empty() || pathIn.back() == '/') return ErrBadFileName;
    std::string path;
    if (int err = followLinks(pathIn, path)) return err;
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
    auto drop = [&] {
        ::close(fd);
        ::unlink(tmp.c_str());
    };
    if (existed) {
        // Another user's file, or one of a group the user is not in: a new
        // file would take it from them, so it is rewritten where it is.
        if (!carryOwnerAndMode(fd, old)) {
            drop();
            return writeInPlace(path, bytes);
        }
    } else {
        // A new file gets the usual 0666 less umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    size_t done = 0;
    if (int e = writeAll(fd, bytes.data(), bytes.size(), 0, done)) {
        drop();
        return TransferErrorFromErrno(e, false);
    }
    if (::fsync(fd) != 0) {
        drop();
        return ErrDeviceIO;
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return ErrDeviceIO;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        // A sticky folder keeps another user's file from being replaced by
        // rename; the file itself may still be writable.
        if (existed && (e == EPERM || e == EACCES)) return writeInPlace(path, bytes);
        return FileErrorFromErrno(e, false);
    }
    return FileOk;
}

} // namespace mira
