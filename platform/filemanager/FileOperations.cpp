#include "platform/filemanager/FileOperations.h"

#include "platform/filemanager/FileCopy.h"
#include "platform/filemanager/FileNames.h"

#include <QFile>

#include <cerrno>

namespace filemanager {

namespace {

// A NUL inside a path would silently cut it short at the system call.
bool encodePath(const QString& path, QByteArray* encoded)
{
    *encoded = QFile::encodeName(path);
    return !encoded->isEmpty() && !encoded->contains('\0');
}

// A path read from bytes that are not UTF-8 holds U+FFFD where they were and names no file:
// EILSEQ for it rather than "no such file". A name that truly holds U+FFFD is there.
int textProblem(FileCalls& calls, const QString& path, const QByteArray& encoded)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return 0;
    struct statx info { };
    return calls.statxAt(AT_FDCWD, encoded.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0
            && errno == ENOENT
        ? EILSEQ
        : 0;
}

int moveAcrossFileSystems(FileCalls& calls, const char* from, const char* to)
{
    if (const int error = copyRegularFile(calls, from, to, true))
        return error;
    if (calls.unlinkAt(AT_FDCWD, from, 0) == 0)
        return 0;
    // The source stays: its copy must go, or the file would be in two places.
    const int error = errno;
    calls.unlinkAt(AT_FDCWD, to, 0);
    return error;
}

FileOperationResult transfer(const QString& source, const QString& destination, bool move)
{
    FileOperationResult result { destination, 0 };
    QByteArray from;
    QByteArray to;
    if (!encodePath(source, &from) || !encodePath(destination, &to)) {
        result.error = ENOENT;
        return result;
    }
    FileCalls& calls = fileCalls();
    const QString destinationFolder = folderOfPath(destination);
    result.error = textProblem(calls, source, from);
    if (!result.error)
        result.error = textProblem(calls, destinationFolder, QFile::encodeName(destinationFolder));
    if (result.error)
        return result;
    if (!move) {
        result.error = copyRegularFile(calls, from.constData(), to.constData(), false);
        return result;
    }
    result.error = renameNoReplace(calls, AT_FDCWD, from.constData(), AT_FDCWD, to.constData());
    if (result.error == EXDEV)
        result.error = moveAcrossFileSystems(calls, from.constData(), to.constData());
    return result;
}

} // namespace

FileOperationResult moveFile(const QString& source, const QString& destination)
{
    return transfer(source, destination, true);
}

FileOperationResult copyFile(const QString& source, const QString& destination)
{
    return transfer(source, destination, false);
}

FileOperationResult moveFileToFolder(const QString& source, const QString& folder)
{
    return moveFile(source, pathInFolder(folder, lastPathComponent(source)));
}

FileOperationResult copyFileToFolder(const QString& source, const QString& folder)
{
    return copyFile(source, pathInFolder(folder, lastPathComponent(source)));
}

FileOperationResult renameFile(const QString& path, const QString& newName)
{
    const QString destination = pathInFolder(folderOfPath(path), newName);
    if (checkFileName(newName) != FileNameProblem::none)
        return { destination, EINVAL };
    if (newName == lastPathComponent(path))
        return { path, 0 };
    return moveFile(path, destination);
}

} // namespace filemanager
