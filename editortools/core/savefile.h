// Whole-file reading and writing. Every file is read through ReadFileText, which never waits
// on a pipe and takes regular files only, up to a bound; every file is written through
// SaveFile, which puts the text into a temporary file beside the old one, checks every write,
// syncs it and only then renames it into place, so a write that cannot be completed leaves the
// old file as it was and no temporary file behind.
//
// Symbolic links are followed only in the part of a path that the user named (the first
// namedLength bytes): the folders and the name the program derived after it (a target's file
// inside its folder, a backup, a list file) are never reached through a link, so that a link
// planted there cannot lead a read or a write elsewhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The user named the whole path: a link at its end is followed.
inline constexpr size_t WholePathNamed = std::string::npos;
// The folder part of a path, which its last name was derived in: the length before the last "/".
size_t FolderLength(const std::string& path);

// The most bytes a file is read with: no settings file of an editor comes near it, and a
// larger one would only exhaust the memory.
inline constexpr size_t LargestFileRead = size_t(32) << 20;

// A file's bytes, or why they could not be read.
struct FileText {
    std::string text;
    // "" when the file was read; else what follows its path in a message: "does not exist",
    // "is a folder", "is not a regular file", "is a symbolic link", "is behind the symbolic
    // link <folder>", "is larger than 32 MB", "cannot be read: <reason>".
    std::string problem;
    bool missing = false;  // nothing of that name
    bool Read() const { return problem.empty(); }
};

// Only the folder part of the path is named unless namedLength says more.
FileText ReadFileText(const std::string& path, size_t namedLength);
FileText ReadFileText(const std::string& path);

// The bytes; "" when the file is missing, unreadable or no regular file. Its folder is named.
std::string LoadFile(const std::string& path);

// A file's path and what is wrong with it, as messages give them: "/a/links.ini is not a
// regular file".
std::string FileProblem(const std::string& path, const std::string& problem);

// How text is encoded, as far as its bytes tell: a UTF-16 byte-order mark, or a NUL in every
// other byte of its first 64, makes it UTF-16 of that byte order.
enum class TextEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };
TextEncoding DetectEncoding(std::string_view bytes);
// "is UTF-16 text" for text the 8-bit readers cannot take; "" for any other.
std::string Utf16Problem(std::string_view bytes);
// Why a file cannot be taken as 8-bit text: the reader's problem, or UTF-16 text; "" when it
// can (empty or not).
std::string TextFileProblem(const FileText& file);

// Replaces the file with text (the owner, group and mode of the old file are kept); false when
// that could not be completed, the old file then unchanged. Only the folder part of the path
// is named unless namedLength says more; derived folders that are missing are made when
// makeFolders is set. A device or a pipe that stands at a named path is written where it
// is, never waited on; at a derived name it is refused.
bool SaveFile(const std::string& path, const std::string& text, size_t namedLength, bool makeFolders = false);
bool SaveFile(const std::string& path, const std::string& text);

// Makes the missing folders of the path (its last name is the file's): those of the named
// part as they are named, those of the derived part none of them reached through a symbolic
// link; false when one cannot be made or is a link.
bool MakeFolders(const std::string& path, size_t namedLength);

// Writes text to the first of path + ".bad", ".bad1", ".bad2", ... that does not exist yet
// (derived names in the path's folder, no link followed after the first namedLength bytes
// of the path); the name written, or "" when that failed.
std::string SaveCopyAside(const std::string& path, const std::string& text, size_t namedLength = WholePathNamed);
