#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "disk/Disk.h"

namespace mira {

namespace {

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
    // Read and write: the old contents are kept to be put back. The links
    // were followed already, by their rule; a pipe is not waited for.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return FileErrorFromErrno(errno == ELOOP ? EACCES : errno, false);
    auto failWith = [fd](int err) {
        ::close(fd);
        return err;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return failWith(ErrPathFileAccess);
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

// ---------------------------------------------------------------------------
// The temporary file

// Eight letters or digits that no other save is likely to pick.
std::string randomPart() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[8] = {};
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        static std::atomic<unsigned long long> counter{0};
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long x = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(now.tv_sec) << 30) ^
                               (static_cast<unsigned long long>(::getpid()) << 12) ^ ++counter;
        for (unsigned char& c : raw) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            c = static_cast<unsigned char>(x >> 56);
        }
    }
    std::string s;
    for (unsigned char c : raw) s += kChars[c % (sizeof kChars - 1)];
    return s;
}

// Creates a temporary file in `folder` and opens it for writing, closed on
// exec. Its name has the same short length whatever the saved file is
// called, so that a file of the longest name still has one beside it. The
// system gives it its mode: `mode` less the umask, or what the folder's
// default access list says. 0 or the errno of the failure.
int createTemp(const std::filesystem::path& folder, mode_t mode, std::string& tmp, int& fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = (folder / (".mira-" + randomPart() + ".tmp")).string();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// ---------------------------------------------------------------------------
// What a replacement carries of the file it replaces

// The names of a file's extended attributes; `list` is llistxattr or
// flistxattr bound to the file. False when they cannot be listed; a file
// system without extended attributes has none.
template <typename List> bool attributeNames(List list, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> buf;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        buf.resize(static_cast<size_t>(size) + 1);
        const ssize_t got = list(buf.data(), buf.size());
        if (got < 0) {
            if (errno == ERANGE) continue; // grew in between
            return false;
        }
        for (size_t at = 0; at < static_cast<size_t>(got);) {
            const std::string name(buf.data() + at);
            at += name.size() + 1;
            if (!name.empty()) names.push_back(name);
        }
        return true;
    }
}

bool attributeValue(const std::string& path, const std::string& name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Gives the new file at `fd` the extended attributes of the file at `from`,
// its access list among them, and no others (a folder's default access list
// would have given it one the old file did not have). False where one
// cannot be read or carried.
bool carryAttributes(int fd, const std::string& from) {
    std::vector<std::string> old, now;
    if (!attributeNames([&](char* b, size_t n) { return ::llistxattr(from.c_str(), b, n); }, old)) return false;
    if (!attributeNames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, now)) return false;
    for (const std::string& name : now)
        if (std::find(old.begin(), old.end(), name) == old.end() && ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    std::vector<char> value;
    for (const std::string& name : old) {
        if (!attributeValue(from, name, value)) return false;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Gives the new file at `fd` all that the file `from` is besides its
// contents: owner and group, extended attributes, permission bits. False
// where it cannot carry them all (only root gives a file away, only a member
// of a group gives a file to it, and some attributes only root may set).
bool carryProtection(int fd, const std::string& from, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner, whose change drops some attributes; before the mode,
    // which a new access list would change.
    if (!carryAttributes(fd, from)) return false;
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

int SaveBytesSafely(const std::string& pathIn, const std::string& bytes) {
    if (pathIn.empty() || pathIn.back() == '/') return ErrBadFileName;
    std::string path;
    if (int err = FollowLinks(pathIn, path)) return err;
    struct stat old {};
    bool existed = true;
    if (::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT) return FileErrorFromErrno(errno, false);
        existed = false;
    }
    if (existed) {
        // Only a regular file is ever replaced: never a folder, a device or a pipe.
        if (!S_ISREG(old.st_mode)) return ErrPathFileAccess;
        // A file without any write permission bit stays read-only, also for
        // root, whom the system lets write anything.
        if ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return ErrPermissionDenied;
        // A file of several names: a new file would take only this one, and
        // the others would keep the old contents.
        if (old.st_nlink > 1) return writeInPlace(path, bytes);
    }

    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::string tmp;
    int fd = -1;
    // A replacement is never more open than the file it replaces, not even
    // before it takes that file's mode.
    if (int e = createTemp(folder, existed ? (old.st_mode & 0666) : 0666, tmp, fd)) {
        // A folder that lets the user write its files but not create new
        // ones: the file itself is all that can be written.
        if (existed && (e == EACCES || e == EPERM)) return writeInPlace(path, bytes);
        return FileErrorFromErrno(e, false);
    }
    auto drop = [&] {
        ::close(fd);
        ::unlink(tmp.c_str());
    };
    // Another user's file, one of a group the user is not in, or one with an
    // attribute only root may set: a new file would take something from it,
    // so it is rewritten where it is.
    if (existed && !carryProtection(fd, path, old)) {
        drop();
        return writeInPlace(path, bytes);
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
        // rename, and nothing can be renamed over a mount point; the file
        // itself may still be written.
        if (existed && (e == EPERM || e == EACCES || e == EBUSY)) return writeInPlace(path, bytes);
        return FileErrorFromErrno(e, false);
    }
    return FileOk;
}

} // namespace mira
