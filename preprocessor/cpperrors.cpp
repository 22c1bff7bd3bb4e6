// Preprocessing errors with source context, line numbering, and the debug listings and dumps.
#include "cpperrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "cppmacros.h"
#include "cppstate.h"

namespace {

// A line break starts at i: a CR, or an LF that no CR precedes.
bool startsbreak(std::string_view text, size_t i) {
    return text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
}

// A symbolic link in the dump's place is never followed, and a pipe or device there is not
// written (nor waited on): the dump is not written then.
void writefile(const std::string& name, const std::string& content) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    for (size_t done = 0; done < content.size();) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
}

void printincludes(const std::vector<includeinfo>& includestack) {
    if (includestack.empty()) return;
    std::cerr << "Includes:\n";
    for (const includeinfo& include : includestack) std::cerr << include.file << ' ' << include.line << '\n';
}

std::string sourcecontext(size_t position, std::string_view text) {
    size_t start = position > 40 ? position - 40 : 0;
    return std::string(text.substr(start, position - start));
}

// Under a #line name that the file being read has taken, its line numbers count as the
// directive says: the name and the line must name one place.
std::string errorhead(preprocessstate& state, const std::string& message, size_t position, std::string_view text) {
    int64_t line = lineofposition(state.lineindexes, position, text);
    if (!state.lines.taken.empty()) line += state.lines.offset;
    return state.currentfilename + " line " + std::to_string(line) + ":" + message +
           "\nAt source:" + sourcecontext(position, text) + "<<\n";
}

}  // namespace

int32_t lineofposition(lineindexmap& indexes, size_t position, std::string_view text) {
    position = std::min(position, text.size());
    // Each text keeps one cursor and moves it, so a text's lines are counted about once
    // however many positions are asked for, and no index of its breaks is kept.
    linecursor& cursor = indexes[{text.data(), text.size()}];
    for (; cursor.position < position; ++cursor.position)
        if (startsbreak(text, cursor.position)) ++cursor.line;
    for (; cursor.position > position; --cursor.position)
        if (startsbreak(text, cursor.position - 1)) --cursor.line;
    return cursor.line;
}

void forgetlineindexes(lineindexmap& indexes) { indexes.clear(); }

void raiseerror(errorreporter errors, const std::string& message, size_t position, std::string_view text) {
    preprocessstate& state = *errors.state;
    size_t p = std::min(position, text.size());
    while (p > 0 && std::string_view(" \t\r\n").find(text[p - 1]) != std::string_view::npos) --p;
    dumpdefines(state.macros);
    printincludes(state.includes.stack);
    throw preprocesserror(errorhead(state, message, p, text));
}

void raiseerror(errorreporter errors, const std::string& message, const textplace& place) {
    raiseerror(errors, message, place.position, place.text);
}

void raiseerrorinmacro(errorreporter errors, const std::string& message, size_t position, std::string_view text,
                       std::span<const atoken> macrotokens, size_t end) {
    position = std::min(position, text.size());
    std::string head = errorhead(*errors.state, message, position, text);
    throw preprocesserror(head + " and in macro:" + jointokenrange(0, end, macrotokens) + "<<\n");
}

void internalerror(const std::string& message) { throw preprocesserror(message); }

void trace(const switchstate& switches, std::string_view line) {
    if (switches.t) std::cerr << line << '\n';
}

void printifstack(errorreporter errors) {
    preprocessstate& state = *errors.state;
    const std::vector<ifcondrec>& stack = state.ifstack;
    // Past a screenful only the outermost and the innermost records are listed: a name that a
    // #line directive gave may be long while the nesting is deep.
    const size_t shown = std::min(stack.size(), ifstacklistedends);
    std::string listing = "#if stack:\n";
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i == shown && stack.size() > 2 * shown) {
            listing += "... " + std::to_string(stack.size() - 2 * shown) + " more\n";
            i = stack.size() - shown;
        }
        const ifcondrec& record = stack[i];
        listing += record.taken ? "#else " : "#if ";
        listing += record.file;
        listing += ':';
        listing += std::to_string(int64_t{lineofposition(state.lineindexes, record.position, record.text)} +
                                  record.lineoffset);
        listing += '\n';
    }
    std::cerr << listing;
}

std::string dumpfolder() {
    const char* folder = std::getenv("MARLOX_DUMP");
    return folder ? std::string(folder) : std::string();
}

void dumptext(const std::string& output) {
    std::string folder = dumpfolder();
    if (!folder.empty()) writefile(folder + "/tokens.txt", output);
}

void dumpdefines(const macrostate& macros) {
    std::string folder = dumpfolder();
    if (!folder.empty()) writefile(folder + "/defines.txt", macrodump(macros));
}
