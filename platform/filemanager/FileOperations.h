#pragma once

// Moving, copying and renaming picture files. None of them ever replaces an existing file,
// and a failed operation leaves the source where it was and nothing at the destination:
// - a move within one file system is renameat2(RENAME_NOREPLACE); across file systems the
//   file is copied into an unnamed file of the destination folder, synced, linked under its
//   name without replacing, the folder synced, and only then the source removed;
// - a copy writes an unnamed file of the destination folder (contents by copy_file_range,
//   falling back to read/write; mode, access and modification times and extended attributes
//   kept) and links it under its name without replacing, so no partial file is ever seen;
// - where a file system has no unnamed files, a hidden temporary name made with O_EXCL
//   stands in and is removed on failure.
// A source or destination folder whose path was read from bytes that are not UTF-8 (it holds
// U+FFFD and names nothing) is refused with EILSEQ before anything is touched.
// Every system call goes through fileCalls() (FileCalls.h), the seam for injected failures.
// Symbolic links are followed for copies: the bytes of the picture are copied.

#include <QString>

namespace filemanager {

struct FileOperationResult {
    QString destinationPath; // where the file went, or would have gone; handed back always
    int error = 0; // errno of the failed step; 0 on success
    bool ok() const { return error == 0; }
};

// Moves the file to the destination path. Moving it back with the paths swapped is the
// rollback of a move whose follow-up failed; as it never replaces either, a rollback onto a
// place taken meanwhile fails and the file stays at the destination.
FileOperationResult moveFile(const QString& source, const QString& destination);

// Copies a regular file to the destination path (EISDIR for a folder, EOPNOTSUPP for any
// other kind of item).
FileOperationResult copyFile(const QString& source, const QString& destination);

// The same into a folder, under the source's own name.
FileOperationResult moveFileToFolder(const QString& source, const QString& folder);
FileOperationResult copyFileToFolder(const QString& source, const QString& folder);

// Renames the file within its folder. A name refused by checkFileName gives EINVAL and
// changes nothing; the file's own name is a success that changes nothing.
FileOperationResult renameFile(const QString& path, const QString& newName);

} // namespace filemanager
