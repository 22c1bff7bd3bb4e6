// Whole-file reading, and writing through the platform's atomic replacement.
#include "core/savefile.h"

#include "replacefile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// A device or a pipe is written where it is, never replaced by a file. A pipe without a
// reader fails at once rather than waiting for one; one whose reader stops reading is waited
// on only until a signal comes (poll is never restarted after one).
bool writedevice(int fd, const std::string& text) {
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            ok = ::poll(&ready, 1, -1) > 0;
        } else if (n < 0 && errno != EINTR) {
            ok = false;
        }
    }
    return ::close(fd) == 0 && ok;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// SIGTERM, SIGINT and SIGHUP wait while a file is replaced, so that a run they end leaves
// either the old file or the new one, and no temporary file.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous;
};

bool allzero(std::string_view bytes, size_t from) {
    for (size_t i = from; i < bytes.size(); i += 2)
        if (bytes[i] != '\0') return false;
    return true;
}

std::string cannotberead(int error) { return std::string("cannot be read: ") + std::strerror(error); }

std::string toolarge() { return "is larger than " + std::to_string(LargestFileRead >> 20) + " MB"; }

std::string notread(int error, bool& missing) {
    missing = error == ENOENT || error == ENOTDIR;
    return missing ? "does not exist" : cannotberead(error);
}

// What stands at a name, looked at before it is opened: a device is never opened, as opening
// one may act (a tape rewinds, a watchdog starts), and a pipe would only be refused after.
std::string kindproblem(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    return S_ISREG(st.st_mode) ? "" : "is not a regular file";
}

// The file opened for reading: the named part with its links followed, every derived folder
// and the name itself without; -1 with the file's problem set. The kind of the file is looked
// at before it is opened and again after, so that one put in its place meanwhile is refused.
int openforreading(const std::string& path, size_t namedLength, FileText& file) {
    // Non-blocking, so that a pipe without a writer does not hold the program.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    struct stat st {};
    if (path.empty() || namedLength >= path.size()) {
        if (::stat(path.c_str(), &st) != 0) file.problem = notread(path.empty() ? ENOENT : errno, file.missing);
        else file.problem = kindproblem(st);
        int fd = file.problem.empty() ? ::open(path.c_str(), flags) : -1;
        if (fd < 0 && file.problem.empty()) file.problem = notread(errno, file.missing);
        return fd;
    }
    derivedfolder folder = openderivedfolder(path, namedLength);
    if (folder.fd < 0) {
        if (!folder.link.empty()) file.problem = "is behind the symbolic link " + folder.link;
        else if (folder.error == EISDIR || folder.error == EINVAL) file.problem = "is a folder";
        else file.problem = notread(folder.error, file.missing);
        return -1;
    }
    const char* name = folder.base.c_str();
    if (::fstatat(folder.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) file.problem = notread(errno, file.missing);
    else if (S_ISLNK(st.st_mode)) file.problem = "is a symbolic link";
    else file.problem = kindproblem(st);
    int fd = file.problem.empty() ? ::openat(folder.fd, name, flags | O_NOFOLLOW) : -1;
    if (fd < 0 && file.problem.empty())
        file.problem = errno == ELOOP ? "is a symbolic link" : notread(errno, file.missing);
    ::close(folder.fd);
    return fd;
}

// Reads to the end of the file, up to the bound.
void readbounded(int fd, FileText& file) {
    char chunk[65536];
    while (file.problem.empty()) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0 && file.text.size() + static_cast<size_t>(n) > LargestFileRead) file.problem = toolarge();
        else if (n > 0) file.text.append(chunk, static_cast<size_t>(n));
        else if (n == 0) break;
        else if (errno != EINTR) file.problem = cannotberead(errno);
    }
}

}  // namespace

size_t FolderLength(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash;
}

FileText ReadFileText(const std::string& path, size_t namedLength) {
    FileText file;
    int fd = openforreading(path, namedLength, file);
    if (fd < 0) return file;
    struct stat st {};
    if (::fstat(fd, &st) != 0) file.problem = cannotberead(errno);
    else if (S_ISDIR(st.st_mode)) file.problem = "is a folder";
    else if (!S_ISREG(st.st_mode)) file.problem = "is not a regular file";
    else if (static_cast<uintmax_t>(st.st_size) > LargestFileRead) file.problem = toolarge();
    if (file.problem.empty()) readbounded(fd, file);
    ::close(fd);
    if (!file.problem.empty()) file.text.clear();
    return file;
}

FileText ReadFileText(const std::string& path) { return ReadFileText(path, FolderLength(path)); }

std::string LoadFile(const std::string& path) { return ReadFileText(path).text; }

std::string FileProblem(const std::string& path, const std::string& problem) { return path + " " + problem; }

TextEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with("\xFE\xFF")) return TextEncoding::Utf16BigEndian;
    std::string_view start = bytes.substr(0, 64);
    if (start.size() < 2) return TextEncoding::Bytes;
    if (allzero(start, 1) && !allzero(start, 0)) return TextEncoding::Utf16LittleEndian;
    if (allzero(start, 0) && !allzero(start, 1)) return TextEncoding::Utf16BigEndian;
    return TextEncoding::Bytes;
}

std::string Utf16Problem(std::string_view bytes) {
    return DetectEncoding(bytes) == TextEncoding::Bytes ? "" : "is UTF-16 text";
}

std::string TextFileProblem(const FileText& file) { return file.Read() ? Utf16Problem(file.text) : file.problem; }

bool SaveFile(const std::string& path, const std::string& text, size_t namedLength, bool makeFolders) {
    if (path.empty()) return false;
    if (namedLength == WholePathNamed) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            if (S_ISDIR(st.st_mode)) return false;
            int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            // A file put in its place after the look is replaced as files are, never written
            // over where it is.
            if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return writedevice(fd, text);
            ::close(fd);
        }
    }
    replaceoptions options;
    options.namedlength = namedLength;
    options.makefolders = makeFolders;
    SignalsHeld held;
    return replacefile(path, wholetext(text), options).outcome == replaceoutcome::replaced;
}

bool SaveFile(const std::string& path, const std::string& text) { return SaveFile(path, text, FolderLength(path)); }

bool MakeFolders(const std::string& path, size_t namedLength) {
    std::error_code ignored;
    if (namedLength > 0 && namedLength < path.size())
        std::filesystem::create_directories(path.substr(0, namedLength), ignored);
    derivedfolder folder = openderivedfolder(path, namedLength, true);
    if (folder.fd >= 0) ::close(folder.fd);
    return folder.fd >= 0;
}

std::string SaveCopyAside(const std::string& path, const std::string& text, size_t namedLength) {
    const size_t named = std::min(namedLength, FolderLength(path));
    for (int n = 0; n < 1000; ++n) {
        std::string copy = path + ".bad" + (n ? std::to_string(n) : "");
        if (exists(copy)) continue;
        return SaveFile(copy, text, named) ? copy : "";
    }
    return "";
}
