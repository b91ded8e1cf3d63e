#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "disk/Disk.h"

namespace mira {

namespace {

// The longest chain of symbolic links followed, as the platform's own limit.
constexpr int kMaxLinks = 40;

// The system's rule for links in shared folders: in a sticky folder that
// every user may write, a link is followed only when it belongs to the one
// who follows it or to the folder's owner. Anyone may put a link there, so
// another user's link could lead a save to any file the saver may write.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkStat) {
    const std::filesystem::path parent = link.parent_path();
    struct stat folder {};
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

} // namespace

int FollowLinks(const std::string& path, std::string& file) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        // A name that is not there (or cannot be looked at) is the end of
        // the chain: what is done with it next reports its own failure.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            file = p.string();
            return FileOk;
        }
        if (!mayFollow(p, st)) return ErrPermissionDenied;
        std::error_code ec;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) return FileErrorFromErrno(ec.value(), false);
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return FileErrorFromErrno(ELOOP, false);
}

} // namespace mira
