// Paths of the backups: the default backup directory, the list file of a directory, and
// target names made fit for file names.
#pragma once

#include <cstddef>
#include <string>

// APPDATA (as AppDataFolder gives it) + "/Gantrel"; "" when no such folder is known, so the
// default never lands at the root.
std::string DefaultBackupDirectory();

// How much of a backup directory's path the user named, links followed there only: all of it,
// but for the default directory, whose "Gantrel" the program derived below APPDATA.
size_t BackupDirectoryNamedLength(const std::string& directory);

// How much of the path of a file in a backup directory the user named: that of the directory
// when the path begins with it as it is spelled, else all but the target's folder and the
// file's name.
size_t BackupFileNamedLength(const std::string& path, const std::string& directory);
// The path with the "." and ".." after its first namedLength bytes taken away by name (a list
// edited by hand may spell a backup so); a ".." that would climb out of that part stays, and
// the path is then refused where it is opened.
std::string TidyDerivedPart(const std::string& path, size_t namedLength);

// The backup list of a directory: the directory less one trailing "/", then "/backuplist.xml".
std::string BackupListFile(const std::string& directory);

// Every byte below 32 as a signed byte (control characters and every byte from 128 on) and
// each of < > : " / \ | ? * becomes a blank; the length stays.
std::string ToSafeFileName(std::string name);

// True when path lies inside folder (not folder itself), both taken after ".", ".." and
// symbolic links are resolved.
bool IsInsideFolder(const std::string& path, const std::string& folder);
