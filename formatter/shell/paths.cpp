// Path operations and the mask iterator over the POSIX directory layer.
#include "paths.h"

#include "globals.h"
#include "messages.h"
#include "pattern.h"
#include "support.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// Every path-part helper goes through here. It returns the first group of the pattern's first
// match anywhere in text, or empty when nothing matches.
std::string captureone(const char* patterntext, const std::string& text) {
    patternmatch m;
    if (!pattern::get(patterntext).partialmatch(text, &m)) return "";
    return m.str(1);
}

// Both separators count on every platform, as they do in the patterns below.
bool isseparator(char c) { return c == '/' || c == '\\'; }

bool isexistingdirectory(const std::string& path) {
    uint32_t attributes = pathattributes(path);
    return attributes != invalidattributes && (attributes & attributedirectory);
}

void closesearch(directoryhandle& handle) {
    // Drops the current folder's entries only; the folder lists and the mask stay.
    handle.searchopen = false;
    handle.found.clear();
    handle.foundnext = 0;
}

void restart(directoryhandle& handle, const std::string& mask, int32_t recursive) {
    // A new mask or recursion flag throws away all progress. searchpending makes the next
    // readdirectory open the mask's own folder first.
    closesearch(handle);
    handle.mask = mask;
    handle.recursive = recursive ? 1 : 0;
    handle.searchpending = 1;
    handle.finished = 0;
    handle.listmode = 0;
    handle.listindex = 0;
    handle.directories.clear();
    handle.directoryentries.clear();
    handle.submask.clear();
}

// Why a folder of the tree cannot be searched, in words.
std::string searchfailure(int error) {
    // These errors mean the folder is no longer what the tree listing saw, so they are reported as
    // a change rather than by their errno text.
    if (error == ESTALE || error == ELOOP || error == ENOTDIR) return "it changed while it was being listed";
    return std::strerror(error);
}

void warnskippedfolder(const std::string& directory, int error) {
    writeerrorstream("Warning:the folder " + escapedword(directory) + " is skipped: " + searchfailure(error) + "\n");
}

// Opens the search of the current directory: the own one first, then the list's.
void opensearch(directoryhandle& handle) {
    // The prefix is the mask's folder plus a separator, so src\*.sql hands out src/a.sql. For a
    // mask without a folder the prefix is empty.
    handle.currentmask = handle.listmode ? handle.submask : handle.mask;
    std::string directory = parentdirectoryof(handle.currentmask);
    handle.prefix = directory.empty() ? "" : joinpath(directory, "");
    // The whole tree below the mask's folder is listed once, when the own folder is opened and
    // before any file is handed out. The list stage then walks that list.
    if (handle.recursive && !handle.listmode) listdirectorytree(handle, parentdirectoryof(handle.mask));
    closesearch(handle);
    // A folder of the tree is searched only while it is still the folder that was listed.
    const directoryentry* listed =
        handle.listmode ? &handle.directoryentries[static_cast<size_t>(handle.listindex)] : nullptr;
    const bool searched = listdirectory(directory, filenameof(handle.currentmask), handle.found, listed);
    if (!searched && listed) warnskippedfolder(directory, errno);
    // A folder with no matches leaves the search closed, so readdirectory moves straight on to the
    // next folder.
    handle.searchopen = searched && !handle.found.empty();
    handle.searchpending = handle.searchopen ? 0 : 1;
}

// Steps on to the next directory of the list; false (and finished) when there is none.
bool movetonextdirectory(directoryhandle& handle) {
    closesearch(handle);
    if (!handle.listmode) {
        if (handle.directories.empty()) {
            handle.finished = 1;
            return false;
        }
        handle.listmode = 1;
        handle.listindex = 0;
    } else if (static_cast<size_t>(++handle.listindex) >= handle.directories.size()) {
        handle.finished = 1;
        return false;
    }
    handle.submask = joinpath(handle.directories[static_cast<size_t>(handle.listindex)], filenameof(handle.mask));
    handle.searchpending = 1;
    return true;
}

}  // namespace

// Takes the last run of non-separators at the end, so src/ gives empty.
std::string filenameof(const std::string& path) { return captureone("[\\\\/]?([^\\\\/]+)$", path); }

// A lazy name, then an optional extension without dots: a.b.pkb gives a.b. The name needs at least
// one character, so .profile stays whole.
std::string stemof(const std::string& path) { return captureone("([^\\\\/]+?)(?:\\.[^./\\\\]+)?$", path); }

// Takes the text after the last dot when no separator follows it: .profile gives profile, and
// name. gives empty.
std::string extensionof(const std::string& path) { return captureone("[.]([^\\\\/.]+?)$", path); }

// Greedy up to the last separator, with at least one character before it: /a.pkb gives empty, and
// a/b\c.sql gives a/b.
std::string directoryof(const std::string& path) { return captureone("^(.+)[\\\\/]", path); }

std::string parentdirectoryof(const std::string& path) {
    std::string directory = directoryof(path);
    // Puts back the root that directoryof cannot capture: /a.pkb gives /, but / alone gives empty.
    if (directory.empty() && path.size() > 1 && isseparator(path[0])) return pathseparator;
    return directory;
}

int32_t countpathlevels(const std::string& path) {
    const pattern& boundary = pattern::get("[\\\\/](?=.)");
    int32_t count = 0;
    for (size_t pos = 0; boundary.findandconsume(path, pos);) ++count;
    return count;
}

std::string pathprefix(const std::string& path, int32_t n) {
    const pattern& boundary = pattern::get("[\\\\/](?=.)");
    // Returns the text before the (n+1)-th counted separator, with n below 0 read as 0, or the
    // whole path when there are fewer. /a/b with 0 gives empty, and a/b/c/ with 2 gives a/b/c/.
    int32_t wanted = (n > 0 ? n : 0) + 1;
    patternmatch m;
    for (size_t pos = 0; boundary.findandconsume(path, pos, &m);)
        if (--wanted == 0) return path.substr(0, m.start(0));
    return path;
}

std::string striptrailingseparator(const std::string& path) {
    // The separator is escaped for the pattern. (.+?) needs a character before it, so / stays, and
    // only one trailing separator goes: src// becomes src/.
    std::string separator = pathseparator == "\\" ? "\\\\" : pathseparator;
    std::string result = path;
    pattern::get("(.+?)" + separator + "$").globalreplace("\\1", result);
    return result;
}

bool makedirectorypath(const std::string& path, std::string& errortext, unsigned mode) {
    errortext.clear();
    if (isexistingdirectory(path)) return true;
    // Level k is pathprefix(path, k), and level levels is the whole path. The deepest existing
    // level is sought from the bottom up, and creation starts one below it. For root/t/x/y with
    // root/t present, only root/t/x and root/t/x/y are made.
    int32_t levels = countpathlevels(path);
    // An absolute path's level 0 is "" and stands for the root.
    auto level = [&](int32_t k) {
        std::string prefix = pathprefix(path, k);
        return prefix.empty() && !path.empty() && isseparator(path[0]) ? pathseparator : prefix;
    };
    int32_t first = 0;
    for (int32_t k = levels - 1; k >= 0; --k)
        if (isexistingdirectory(level(k))) {
            first = k + 1;
            break;
        }
    for (int32_t k = first; k <= levels; ++k) {
        std::string directory = level(k);
        int error = createdirectory(directory, mode);
        // EEXIST passes when a directory is there, for instance one reached through .. in the
        // path. Levels made before a failure stay in place.
        if (error == 0 || (error == EEXIST && isexistingdirectory(directory))) continue;
        errno = error;
        errortext = error == EEXIST ? directory + " is not a directory" : errnotext();
        return false;
    }
    return true;
}

std::string readdirectory(directoryhandle& handle, const std::string& mask, int32_t recursive, uint32_t attributemask) {
    // Any change of mask or recursion restarts the walk. Once the walk is finished, every call
    // returns empty, which is the end marker.
    if (mask != handle.mask || (recursive ? 1 : 0) != handle.recursive) restart(handle, mask, recursive);
    if (handle.finished) return "";
    for (;;) {
        if (handle.searchpending) opensearch(handle);
        while (handle.searchopen && handle.foundnext < handle.found.size()) {
            // foundnext survives between calls, so each call resumes after the entry it last
            // handed out. handle.last keeps that entry for listmask.
            const directoryentry& entry = handle.found[handle.foundnext++];
            // A mask lists no link: what it leads to is not a file the user named.
            if ((entry.attributes & attributemask) && !entry.symlink) {
                handle.last = entry;
                return handle.prefix + entry.name;
            }
        }
        if (!movetonextdirectory(handle)) return "";
    }
}

std::string nextdirectoryentry(directoryhandle& handle, uint32_t attributemask) {
    // Drops what is left of the current folder and resumes in the next listed one.
    if (!movetonextdirectory(handle)) return "";
    return readdirectory(handle, handle.mask, handle.recursive, attributemask);
}

void listdirectorytree(directoryhandle& handle, const std::string& directory, const directoryentry* expected) {
    std::vector<directoryentry> entries;
    // A folder that cannot be listed is named when its own files are searched.
    if (!listdirectory(directory, "*", entries, expected)) return;
    // first and last bound the folders this call added, because the recursion below appends to the
    // same lists. Folders therefore come grouped by parent: src/a, src/b, then src/a/a1, src/a/a2,
    // src/b/b1.
    size_t first = handle.directories.size();
    for (const directoryentry& entry : entries) {
        if (!(entry.attributes & attributedirectory) || entry.symlink) continue;
        handle.directories.push_back(joinpath(directory, entry.name));
        handle.directoryentries.push_back(entry);
        // For a mask without a folder the printed line reads /sub, while the stored path stays
        // sub.
        std::string shown = directory.empty() ? pathseparator + entry.name : handle.directories.back();
        std::cout << "subdir:" << escapedword(shown) << std::endl;
    }
    size_t last = handle.directories.size();
    for (size_t i = first; i < last; ++i) {
        // The lists grow below.
        const std::string subdirectory = handle.directories[i];
        const directoryentry listed = handle.directoryentries[i];
        listdirectorytree(handle, subdirectory, &listed);
    }
}

void closedirectory(directoryhandle& handle) {
    // finished and recursive are left as they are. Clearing mask makes the next readdirectory
    // restart.
    closesearch(handle);
    handle.mask.clear();
    handle.directories.clear();
    handle.directoryentries.clear();
    handle.submask.clear();
    handle.currentmask.clear();
    handle.prefix.clear();
}

std::vector<matchedfile> listmask(const std::string& mask, int32_t recursive) {
    std::vector<matchedfile> files;
    directoryhandle handle;
    // Each path is paired with the entry readdirectory kept, whose device and inode the input
    // listing records.
    for (std::string path; !(path = readdirectory(handle, mask, recursive, allbutdirectory)).empty();)
        files.push_back({path, handle.last});
    closedirectory(handle);
    return files;
}

std::vector<std::string> expandmask(const std::string& mask, int32_t recursive) {
    std::vector<std::string> paths;
    for (matchedfile& file : listmask(mask, recursive)) paths.push_back(std::move(file.path));
    return paths;
}
