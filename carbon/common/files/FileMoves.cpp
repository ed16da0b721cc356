/*
 * Moves or copies a file named by FSSpecs through path-based operations, and turns their errno
 * into a Mac result code. Both entry points settle the cases needing no file work, then share
 * intoFolder.
 */
#include "carbon/common/files/FileMoves.h"

#include "platform/carbon/ErrnoResults.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileOperations.h"

#include <optional>

namespace carbon {
namespace {

// Since folder.parID is the folder's own id, this matches direct children only, not files in
// subfolders.
bool isInFolder(const FSSpec& file, const FSSpec& folder)
{
    return file.vRefNum == folder.vRefNum && file.parID == folder.parID;
}

template <typename Operation>
OSErr intoFolder(const FSSpec& file, const FSSpec& folder, Operation operation)
{
    const std::optional<QString> source = PathOfFSSpec(file);
    const std::optional<QString> destination = PathOfFSSpec(folder);
    // Either spec failing to give a path ends as fnfErr.
    if (!source || !destination)
        return fnfErr;
    return MacResultFromErrno(operation(*source, *destination).error);
}

} // namespace

OSErr MoveAFile(const FSSpec& file, const FSSpec& folder)
{
    if (file.vRefNum != folder.vRefNum)
        return diffVolErr;
    if (isInFolder(file, folder))
        return noErr;
    return intoFolder(file, folder, filemanager::moveFileToFolder);
}

OSErr CopyAFile(const FSSpec& file, const FSSpec& folder)
{
    if (isInFolder(file, folder))
        return noErr;
    return intoFolder(file, folder, filemanager::copyFileToFolder);
}

} // namespace carbon
