#pragma once
// File helpers shared by the tests: whole-file reads and writes, fixtures,
// a temporary folder, and a locale with a decimal comma.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

} // namespace mira::test
