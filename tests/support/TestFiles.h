#pragma once
// File helpers shared by the tests: whole-file reads and writes, fixtures,
// a temporary folder, a locale with a decimal comma, and a file-size limit.
#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <sys/resource.h>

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

// Runs `f` in a child process as user `uid` of group `gid` with the further
// `groups`, so that file permissions apply to it as to that user. False when
// the child could not become that user (only root can become another one;
// then `result` is unset). The files `f` touches must be reachable for that
// user.
inline bool RunAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& f,
                  int& result) {
    std::array<int, 2> msg{};
    const bool ran = RunInChild(
        [&]() -> std::array<int, 2> {
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 ||
                ::geteuid() != uid)
                return {0, -1};
            return {1, f()};
        },
        msg);
    if (!ran || msg[0] != 1) return false;
    result = msg[1];
    return true;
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

// Runs `f` in a child process whose files may not grow beyond `bytes`, with
// the platform's default answer to a write past that limit (which ends the
// process). True when the child came back with `f`'s result; false when it
// was ended.
inline bool RunUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& f, int& result) {
    std::array<int, 2> msg{};
    const bool ran = RunInChild(
        [&]() -> std::array<int, 2> {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = bytes;
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return {0, -1};
            return {1, f()};
        },
        msg);
    if (!ran || msg[0] != 1) return false;
    result = msg[1];
    return true;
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
