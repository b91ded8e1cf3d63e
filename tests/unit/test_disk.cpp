// Where the program touches the disk: reading a file whole, whether a name
// is taken, following links, and what a save keeps, refuses and never waits
// for. Other users are forked children that change their uid and gid (only
// root can make them); what the machine cannot make is skipped with its
// reason.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "disk/Disk.h"
#include "editions/ConfigTexts.h"
#include "startup/Startup.h"
#include "textrules/TextReader.h"
#include "support/RecordingLink.h"
#include "support/ScriptedMsgBox.h"
#include "support/StartFolder.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// Users that exist on no machine in particular: the children take their ids.
constexpr uid_t kA = 65534, kB = 65533;
constexpr gid_t kAGroup = 65534, kBGroup = 65533;

struct stat StatOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

size_t Entries(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A folder that other users may enter, inside a temporary one. `made` says
// whether it got its owner and mode: a test that goes on without them would
// check nothing.
struct OpenFolder {
    TempDir dir;
    fs::path path;
    bool made = false;
    explicit OpenFolder(mode_t mode = 0777, uid_t owner = 0) : path(dir.path / "shared") {
        made = ::chmod(dir.path.c_str(), 0755) == 0 && fs::create_directory(path) &&
               ::chown(path.c_str(), owner, owner == 0 ? 0 : gid_t(owner)) == 0 && ::chmod(path.c_str(), mode) == 0;
    }
    fs::path operator/(const std::string& name) const { return path / name; }
};

// A file of `owner` with `mode`; false where the machine would not give it
// them. The tests' own files keep the group they were made with.
[[nodiscard]] bool MakeFile(const fs::path& p, const std::string& bytes, uid_t owner, mode_t mode) {
    spit(p, bytes);
    const gid_t group = owner == ::geteuid() ? gid_t(-1) : gid_t(owner);
    return ::chown(p.c_str(), owner, group) == 0 && ::chmod(p.c_str(), mode) == 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

// A pipe without a writer would keep a reader waiting for ever, and a device
// may never end: every reader refuses what is not a regular file, at once,
// with 75.
TEST(DiskReads, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path / "pipe.env").c_str(), 0666), 0);
    fs::create_symlink(dir.path / "pipe.env", dir.path / "link.env");
    fs::create_symlink("/dev/null", dir.path / "device.env");
    fs::create_directory(dir.path / "folder.env");
    for (const char* name : {"pipe.env", "link.env", "device.env", "folder.env"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir.path / name).string();
        int bytesErr = -1, textErr = -1;
        ASSERT_TRUE(RunWithin(5, [&] {
            std::string bytes;
            return ReadFileBytes(path, bytes);
        }, bytesErr)) << "the read waited";
        ASSERT_TRUE(RunWithin(5, [&] {
            std::string text;
            return ReadTextFile(path, "CP1252", text);
        }, textErr)) << "the read waited";
        EXPECT_EQ(bytesErr, ErrPathFileAccess);
        EXPECT_EQ(textErr, ErrPathFileAccess);
    }
    spit(dir.path / "plain.env", "x\r\n");
    std::string bytes;
    EXPECT_EQ(ReadFileBytes((dir.path / "plain.env").string(), bytes), FileOk);
    EXPECT_EQ(bytes, "x\r\n");
}

// A start whose calibration file, startup file or configuration is a named
// pipe reads none of it, says so with the reader's message and 75, and goes
// on with the defaults, instead of waiting before any window for a writer.
TEST(DiskReads, TheStartDoesNotWaitOnAPipe) {
    const Edition& ed = editionFor(Language::English, 380);
    const ConfigTexts& t = configTexts(ed);
    const struct {
        const char* file;
        const char* action;
    } cases[] = {
        {"mira.cal", t.calLoadError},
        {"mira.int", t.startupLoadError},
        {"mira.env", t.configLoadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        InFolder in(dir.path);
        WriteStartFiles(ed, 3);
        fs::remove(c.file);
        ASSERT_EQ(::mkfifo(c.file, 0666), 0);
        int said = -1;
        ASSERT_TRUE(RunWithin(10, [&] {
            Program p(ed);
            ScriptedMsgBox box;
            p.msg.setBackend(&box);
            p.instrument = std::make_unique<RecordingLink>(0);
            FormLoad(p);
            for (const ShownBox& b : box.shown)
                if (b.text.rfind(std::string(c.action) + "( 75)", 0) == 0) return 1;
            return 0;
        }, said)) << "the start waited on the pipe";
        EXPECT_EQ(said, 1) << "the reader's message with 75";
    }
}

// ---------------------------------------------------------------------------
// Names

// A save asks before it replaces anything but a folder; the open commands
// ask whether the file can be read.
TEST(DiskNames, ANameIsTakenByAnythingButAFolder) {
    TempDir dir;
    spit(dir.path / "file", "x");
    fs::create_directory(dir.path / "folder");
    ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0666), 0);
    fs::create_symlink("nowhere", dir.path / "dangling");
    fs::create_symlink("folder", dir.path / "to-folder");
    fs::create_symlink("file", dir.path / "to-file");
    const struct {
        const char* name;
        bool taken;
        bool exists; // FileExists: can be opened for reading
    } cases[] = {
        {"file", true, true},      {"folder", false, false}, {"pipe", true, true},      {"dangling", true, false},
        {"to-folder", false, false}, {"to-file", true, true},  {"missing", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameTaken((dir.path / c.name).string()), c.taken) << c.name;
        EXPECT_EQ(FileExists((dir.path / c.name).string()), c.exists) << c.name;
    }
    EXPECT_FALSE(NameTaken(""));
    // A file the user may only write, or may not read: taken all the same.
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file takes root";
    ASSERT_TRUE(MakeFile(dir.path / "write-only", "x", kA, 0200));
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    int taken = -1, exists = -1;
    if (!RunAs(kA, kAGroup, {}, [&] { return int(NameTaken((dir.path / "write-only").string())); }, taken) ||
        !RunAs(kA, kAGroup, {}, [&] { return int(FileExists((dir.path / "write-only").string())); }, exists))
        GTEST_SKIP() << "no second user: running without the rights of root";
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(exists, 0);
}

// ---------------------------------------------------------------------------
// Saving

// No write permission bit at all: the file stays read-only for whoever
// saves, root too, whom the system would let write it.
TEST(DiskSaves, AFileWithoutAnyWriteBitStaysReadOnly) {
    for (mode_t mode : {0444, 0440, 0400}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = dir.path / "locked.env";
        ASSERT_TRUE(MakeFile(file, "locked\r\n", ::geteuid(), mode));
        EXPECT_EQ(SaveBytesSafely(file.string(), "new\r\n"), ErrPermissionDenied);
        EXPECT_EQ(slurp(file), "locked\r\n");
        EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
        EXPECT_EQ(Entries(dir.path), 1u) << "no temporary left";
    }
}

// A file of several names is rewritten where it is, so that every name
// shows the new contents (a new file would take only one of them).
TEST(DiskSaves, AFileOfSeveralNamesIsRewrittenInPlace) {
    TempDir dir;
    fs::create_directory(dir.path / "other");
    const fs::path file = dir.path / "lab.env", second = dir.path / "other" / "copy.env";
    spit(file, "old contents, longer than the new ones\r\n");
    fs::create_hard_link(file, second);
    const ino_t inode = StatOf(file).st_ino;
    ASSERT_EQ(SaveBytesSafely(file.string(), "new\r\n"), FileOk);
    EXPECT_EQ(slurp(file), "new\r\n");
    EXPECT_EQ(slurp(second), "new\r\n");
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(Entries(dir.path), 2u) << "no temporary left";
}

// A save carries the file's extended attributes to the new file, its access
// list among them: a colleague the list lets read and write the file still
// may after the owner saved it, and a user.* attribute stays.
TEST(DiskSaves, AccessListsAndAttributesAreCarried) {
    if (::geteuid() != 0) GTEST_SKIP() << "making other users' files takes root";
    const std::vector<AclEntry> acl = {{kAclUserObj, 6}, {kAclUser, 6, kB}, {kAclGroupObj, 4}, {kAclMask, 6},
                                       {kAclOther, 0}};
    const struct {
        const char* what;
        uid_t saver; // 0: root
    } cases[] = {{"saved by its owner", kA}, {"saved by root", 0}, {"saved by the colleague", kB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFolder folder(0777);
        ASSERT_TRUE(folder.made);
        const fs::path file = folder / "lab.env";
        ASSERT_TRUE(MakeFile(file, "old\r\n", kA, 0660));
        if (!SetAccessList(file, acl)) GTEST_SKIP() << "the file system keeps no access lists";
        const std::string note = "measured on the left stage";
        ASSERT_EQ(::setxattr(file.c_str(), "user.mira.note", note.data(), note.size(), 0), 0);
        const auto before = Attribute(file, "system.posix_acl_access");
        const mode_t mode = StatOf(file).st_mode & 07777;
        int result = -1;
        auto save = [&] { return SaveBytesSafely(file.string(), "new\r\n"); };
        if (c.saver == 0) result = save();
        else ASSERT_TRUE(RunAs(c.saver, c.saver == kA ? kAGroup : kBGroup, {}, save, result));
        EXPECT_EQ(result, FileOk);
        EXPECT_EQ(slurp(file), "new\r\n");
        EXPECT_EQ(Attribute(file, "system.posix_acl_access"), before);
        EXPECT_EQ(Attribute(file, "user.mira.note"), note);
        EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
        EXPECT_EQ(StatOf(file).st_uid, kA);
        // The colleague can still read and save it.
        int read = -1, saved = -1;
        ASSERT_TRUE(RunAs(kB, kBGroup, {}, [&] {
            std::string bytes;
            return ReadFileBytes(file.string(), bytes);
        }, read));
        ASSERT_TRUE(RunAs(kB, kBGroup, {}, [&] { return SaveBytesSafely(file.string(), "colleague\r\n"); }, saved));
        EXPECT_EQ(read, FileOk);
        EXPECT_EQ(saved, FileOk);
        EXPECT_EQ(slurp(file), "colleague\r\n");
        EXPECT_EQ(Entries(folder.path), 1u) << "no temporary left";
    }
}

// An attribute the saver may not set on a new file (one of the security
// names, which only root sets) cannot be carried: the file is rewritten
// where it is and keeps it.
TEST(DiskSaves, AnAttributeThatCannotBeCarriedKeepsTheFileWhereItIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "setting a security attribute takes root";
    OpenFolder folder(0777);
    ASSERT_TRUE(folder.made);
    const fs::path file = folder / "lab.env";
    ASSERT_TRUE(MakeFile(file, "old contents, longer than the new ones\r\n", kA, 0644));
    const std::string label = "lab only";
    if (::setxattr(file.c_str(), "security.mira", label.data(), label.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no security attributes";
    const ino_t inode = StatOf(file).st_ino;
    int result = -1;
    ASSERT_TRUE(RunAs(kA, kAGroup, {}, [&] { return SaveBytesSafely(file.string(), "new\r\n"); }, result));
    EXPECT_EQ(result, FileOk);
    EXPECT_EQ(slurp(file), "new\r\n");
    EXPECT_EQ(StatOf(file).st_ino, inode) << "rewritten in place";
    EXPECT_EQ(Attribute(file, "security.mira"), label);
    EXPECT_EQ(Entries(folder.path), 1u) << "no temporary left";
}

// A new file gets what the system gives any new file there: the mode less
// the umask, or what the folder's default access list says; a save leaves
// the process's umask and its answer to the file-size limit as they were.
TEST(DiskSaves, ANewFileTakesTheModeTheSystemGivesAndTheProcessIsLeftAsItWas) {
    TempDir dir;
    const fs::path listed = dir.path / "listed";
    fs::create_directory(listed);
    if (!SetAccessList(listed, {{kAclUserObj, 6}, {kAclUser, 6, kB}, {kAclGroupObj, 0}, {kAclMask, 6}, {kAclOther, 0}},
                       "system.posix_acl_default"))
        GTEST_SKIP() << "the file system keeps no access lists";
    std::array<int, 2> out{};
    ASSERT_TRUE(RunInChild(
        [&]() -> std::array<int, 2> {
            ::umask(022);
            std::signal(SIGXFSZ, SIG_DFL);
            int err = SaveBytesSafely((listed / "new.env").string(), "new\r\n");
            if (!err) err = SaveBytesSafely((dir.path / "plain.env").string(), "new\r\n");
            const mode_t mask = ::umask(0);
            struct sigaction now {};
            ::sigaction(SIGXFSZ, nullptr, &now);
            return {err, int(mask == 022 && now.sa_handler == SIG_DFL)};
        },
        out));
    EXPECT_EQ(out[0], FileOk);
    EXPECT_EQ(out[1], 1) << "the umask or the file-size signal was changed";
    // What the system gives a new file there.
    ASSERT_TRUE(RunInChild(
        [&]() -> std::array<int, 2> {
            ::umask(022);
            const int fd = ::open((listed / "by-system").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            return {fd >= 0 ? 0 : 1, 0};
        },
        out));
    ASSERT_EQ(out[0], 0);
    EXPECT_EQ(StatOf(listed / "new.env").st_mode & 07777, StatOf(listed / "by-system").st_mode & 07777);
    EXPECT_EQ(Attribute(listed / "new.env", "system.posix_acl_access"),
              Attribute(listed / "by-system", "system.posix_acl_access"));
    EXPECT_EQ(StatOf(dir.path / "plain.env").st_mode & 07777, 0644u);
}

// In a sticky folder that every user may write, anyone may put a link under
// any name. A save follows a link there only as the system follows one for
// its own opens: when it belongs to the saver or to the folder's owner.
// Another user's link is refused with 70 and nothing is written, so a
// program run as root cannot be led to any file.
TEST(DiskSaves, LinksPlantedInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "making other users' links takes root";
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        uid_t saver; // 0: root
        bool followed;
    } cases[] = {
        {"B's link in root's shared folder, saved by root", 01777, 0, kB, 0, false},
        {"B's link in root's shared folder, saved by A", 01777, 0, kB, kA, false},
        {"root's own link there, saved by root", 01777, 0, 0, 0, true},
        {"A's own link there, saved by A", 01777, 0, kA, kA, true},
        {"B's link in B's own shared folder, saved by root", 01777, kB, kB, 0, true},
        {"B's link in a folder that is not sticky", 0777, 0, kB, 0, true},
        {"B's link in a sticky folder others may not write", 01775, 0, kB, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFolder folder(c.folderMode, c.folderOwner);
        ASSERT_TRUE(folder.made);
        // The file the link leads to, which the saver may write.
        const fs::path target = folder.dir.path / "target.env";
        ASSERT_TRUE(MakeFile(target, "target\r\n", 0, 0666));
        const fs::path link = folder / "lab.env";
        fs::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner == 0 ? 0 : gid_t(c.linkOwner)), 0);
        int result = -1;
        auto save = [&] { return SaveBytesSafely(link.string(), "new\r\n"); };
        if (c.saver == 0) result = save();
        else ASSERT_TRUE(RunAs(c.saver, kAGroup, {}, save, result));
        EXPECT_EQ(result, c.followed ? FileOk : ErrPermissionDenied);
        EXPECT_EQ(slurp(target), c.followed ? "new\r\n" : "target\r\n");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
        EXPECT_EQ(Entries(folder.path), 1u) << "no temporary left";
    }
    // A chain is followed link by link: one planted link anywhere stops it.
    OpenFolder folder(01777);
    ASSERT_TRUE(folder.made);
    const fs::path target = folder.dir.path / "target.env";
    ASSERT_TRUE(MakeFile(target, "target\r\n", 0, 0644));
    fs::create_symlink(target, folder / "planted.env");
    ASSERT_EQ(::lchown((folder / "planted.env").c_str(), kB, kBGroup), 0);
    fs::create_symlink(folder / "planted.env", folder.dir.path / "mine.env");
    EXPECT_EQ(SaveBytesSafely((folder.dir.path / "mine.env").string(), "new\r\n"), ErrPermissionDenied);
    EXPECT_EQ(slurp(target), "target\r\n");
}

namespace {

// Runs `f` in a child with a mount table of its own, which the child's
// mounts do not leave. False where the machine does not allow it.
bool RunInOwnMounts(const std::function<int()>& f, int& result) {
    return RunWithin(20, [&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return -1000;
        return f();
    }, result) && result != -1000;
}

} // namespace

// The in-place path is taken only for its reasons. A file mounted over its
// name cannot be renamed over: it is rewritten where it is. Running out of
// inodes (no temporary file can be made) is reported and changes nothing,
// where writing in place would have gone on without the protection a new
// file gives.
TEST(DiskSaves, OnlyTheNamedReasonsWriteInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting takes root";
    {
        SCOPED_TRACE("a file mounted over its name");
        TempDir dir;
        const fs::path outside = dir.path / "outside.env", name = dir.path / "lab.env";
        spit(outside, "outside, longer than the new contents\r\n");
        spit(name, "under the mount\r\n");
        int result = -1;
        if (!RunInOwnMounts([&] {
                if (::mount(outside.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0) return -1000;
                return SaveBytesSafely(name.string(), "new\r\n");
            }, result))
            GTEST_SKIP() << "no mount table of its own for a child here";
        EXPECT_EQ(result, FileOk);
        EXPECT_EQ(slurp(outside), "new\r\n");
        EXPECT_EQ(slurp(name), "under the mount\r\n");
        EXPECT_EQ(Entries(dir.path), 2u) << "no temporary left";
    }
    {
        SCOPED_TRACE("no inode left");
        TempDir dir;
        int result = -1;
        const fs::path small = dir.path / "small";
        fs::create_directory(small);
        if (!RunInOwnMounts([&] {
                if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m,nr_inodes=8") != 0) return -1000;
                const fs::path file = small / "lab.env";
                spit(file, "old\r\n");
                for (int n = 0; n < 100; ++n) {
                    const int fd = ::open((small / ("fill" + std::to_string(n))).c_str(), O_WRONLY | O_CREAT, 0644);
                    if (fd < 0) break;
                    ::close(fd);
                }
                const int err = SaveBytesSafely(file.string(), "new\r\n");
                const bool kept = slurp(file) == "old\r\n";
                size_t temporaries = 0;
                for (const auto& e : fs::directory_iterator(small))
                    temporaries += e.path().filename().string().rfind(".mira", 0) == 0;
                return kept && temporaries == 0 ? err : -err - 1;
            }, result))
            GTEST_SKIP() << "no mount table of its own for a child here";
        EXPECT_EQ(result, ErrDiskFull) << "negative: the file changed or a temporary was left";
    }
}
