// Backup directory paths.
#include "core/backupdirectory.h"

#include "core/environment.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The absolute path with links, "." and ".." resolved as far as the path exists; empty on error.
std::filesystem::path resolved(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) return {};
    std::filesystem::path tidy = full.lexically_normal();
    // "/a/b/" ends in an empty element; compare without it.
    if (!tidy.has_filename() && tidy.has_parent_path() && tidy != tidy.root_path()) tidy = tidy.parent_path();
    return tidy;
}

}  // namespace

std::string DefaultBackupDirectory() {
    std::string appdata = AppDataFolder();
    if (appdata.empty()) return "";
    return JoinPath(StripTrailingBackslash(appdata), "Gantrel");
}

size_t BackupDirectoryNamedLength(const std::string& directory) {
    std::string folder = StripTrailingBackslash(directory);
    if (!folder.empty() && folder == DefaultBackupDirectory()) return StripTrailingBackslash(AppDataFolder()).size();
    return folder.size();
}

size_t BackupFileNamedLength(const std::string& path, const std::string& directory) {
    std::string folder = StripTrailingBackslash(directory);
    if (!directory.empty() && path.starts_with(folder + "/")) return BackupDirectoryNamedLength(directory);
    size_t slash = path.rfind('/');
    slash = slash == std::string::npos || slash == 0 ? std::string::npos : path.rfind('/', slash - 1);
    return slash == std::string::npos ? 0 : slash;
}

std::string TidyDerivedPart(const std::string& path, size_t namedLength) {
    if (namedLength >= path.size()) return path;
    std::filesystem::path derived = std::filesystem::path(path.substr(namedLength)).lexically_normal();
    std::string named = path.substr(0, namedLength);
    if (!named.empty() && named.back() != '/') named += '/';
    std::string rest = derived.relative_path().string();
    return named + rest;
}

std::string BackupListFile(const std::string& directory) {
    return JoinPath(StripTrailingBackslash(directory), "backuplist.xml");
}

std::string ToSafeFileName(std::string name) {
    for (char& c : name)
        if (static_cast<signed char>(c) < 32 || std::strchr("<>:\"/\\|?*", c)) c = ' ';
    return name;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::filesystem::path file = resolved(path), base = resolved(folder);
    if (file.empty() || base.empty()) return false;
    auto [baseEnd, fileRest] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return baseEnd == base.end() && fileRest != file.end();
}
