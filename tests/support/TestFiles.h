#pragma once
// File helpers shared by the tests: whole-file reads and writes, fixtures,
// a temporary folder, children that run as another user or under a time
// limit, access lists, a locale with a decimal comma, and a file-size limit.
#include <array>
#include <clocale>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/xattr.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mira::test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// A hand-written fixture under tests/data.
inline fs::path data(const std::string& name) { return fs::path(MIRA_TEST_DATA) / name; }

// A fresh folder, removed with everything in it at the end of the scope.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "mira-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Runs `child` in a child process and hands back the two numbers it returns,
// through a pipe. False when the child did not come back with them (it was
// ended by a signal, or no child could be made).
inline bool RunInChild(const std::function<std::array<int, 2>()>& child, std::array<int, 2>& out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::array<int, 2> msg = child();
        if (::write(fds[1], msg.data(), sizeof msg) != sizeof msg) _exit(2);
        _exit(0);
    }
    ::close(fds[1]);
    std::array<int, 2> msg{};
    const bool got = ::read(fds[0], msg.data(), sizeof msg) == sizeof msg;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status)) return false;
    out = msg;
    return true;
}

// Runs `f` in a child process once `prepare` has made the child what `f`
// needs (another user, a time limit, a file-size limit). True when the child
// came back with `f`'s result; false when `prepare` failed there or the
// child was ended (then `result` is unset).
inline bool RunPrepared(const std::function<bool()>& prepare, const std::function<int()>& f, int& result) {
    std::array<int, 2> msg{};
    const bool ran = RunInChild(
        [&]() -> std::array<int, 2> {
            if (!prepare()) return {0, -1};
            return {1, f()};
        },
        msg);
    if (!ran || msg[0] != 1) return false;
    result = msg[1];
    return true;
}

// Runs `f` in a child process as user `uid` of group `gid` with the further
// `groups`, so that file permissions apply to it as to that user. False when
// the child could not become that user (only root can become another one;
// then `result` is unset). The files `f` touches must be reachable for that
// user.
inline bool RunAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& f,
                  int& result) {
    return RunPrepared(
        [&] {
            return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
                   ::geteuid() == uid;
        },
        f, result);
}

// Runs `f` without the rights of root: as it is for an ordinary user; as
// root as "nobody" (uid and gid 65534, RunAs). False when root could not
// give up its rights (then `result` is unset).
inline bool RunUnprivileged(const std::function<int()>& f, int& result) {
    if (::geteuid() != 0) {
        result = f();
        return true;
    }
    return RunAs(65534, 65534, {}, f, result);
}

// Runs `f` in a child process that is ended after `seconds`: for what must
// not wait (on a pipe, say), so that a test fails instead of hanging. True
// when the child came back in time with `f`'s result.
inline bool RunWithin(unsigned seconds, const std::function<int()>& f, int& result) {
    return RunPrepared(
        [&] {
            std::signal(SIGALRM, SIG_DFL);
            ::alarm(seconds);
            return true;
        },
        f, result);
}

// One entry of a file's access list: whom (kAcl* tag, and the user or group
// for kAclUser and kAclGroup) and what (4 read, 2 write, 1 execute).
struct AclEntry {
    uint16_t tag;
    uint16_t perm;
    uint32_t id = 0xFFFFFFFFu; // no user or group
};
constexpr uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                   kAclOther = 0x20;

// An access list in the form the system keeps it as the attribute
// "system.posix_acl_access" (or "system.posix_acl_default" of a folder):
// version 2, then the entries, little-endian, ordered by tag and id.
inline std::string AccessListBytes(const std::vector<AclEntry>& entries) {
    std::string out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return out;
}

// Sets the access list of a file (or, with `attribute`
// "system.posix_acl_default", the default list of a folder) through the
// system call. False where the file system keeps none.
inline bool SetAccessList(const fs::path& p, const std::vector<AclEntry>& entries,
                          const char* attribute = "system.posix_acl_access") {
    const std::string v = AccessListBytes(entries);
    return ::setxattr(p.c_str(), attribute, v.data(), v.size(), 0) == 0;
}

// The value of an extended attribute, or nullopt when the file has none of that name.
inline std::optional<std::string> Attribute(const fs::path& p, const char* name) {
    char buf[4096];
    const ssize_t n = ::lgetxattr(p.c_str(), name, buf, sizeof buf);
    if (n < 0) return std::nullopt;
    return std::string(buf, size_t(n));
}

// Runs `f` in a child process whose files may not grow beyond `bytes`, with
// the platform's default answer to a write past that limit (which ends the
// process). True when the child came back with `f`'s result; false when it
// was ended.
inline bool RunUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& f, int& result) {
    return RunPrepared(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = bytes;
            return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        },
        f, result);
}

// Switches the process to a locale with a decimal comma for one scope; ok is
// false where the machine has no such locale.
struct CommaLocale {
    std::string old;
    bool ok;
    CommaLocale() : old(std::setlocale(LC_ALL, nullptr)) {
        ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, old.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
};

// Lets no file of this process grow beyond `bytes` while it lives, with
// SIGXFSZ ignored, so that a write past the limit fails (as a full disk
// would) whoever runs the tests, root included. The limit and the handler
// are restored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace mira::test
