/*
 * Carries out the rename engine's requests on the host's current project through host calls. For a
 * relink, a file object is made from the POSIX path and imported into the box, and the row of that
 * box is marked so that a later refresh reads it again. Reading links goes the other way, from box
 * to picture to file object to path. File objects are owned by a scope guard, so early returns
 * release them too. Saving first checks that the project is still the one the batch began with.
 */
#include "carbon/v5/RenameHostForm.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/PictureLists.h"
#include "carbon/v5/PictureRecord.h"

#include <QFile>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr XTError kNoFileObject = -2;

// A host file object released when the scope ends.
struct FileObject {
    // Null until a host call fills it in, and the destructor skips null. Copying is deleted
    // because two owners would release the same object twice.
    XTFileRef file = nullptr;
    FileObject() = default;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;
    ~FileObject()
    {
        if (file)
            Host<XTOp::fileRelease>(file);
    }
};

// Starts from an empty path and not missing, and fills in what the host answers. A box with no
// picture or no file returns that default; a failed file query still keeps the status read before
// it.
RenameLinkState linkOf(boxid32 box)
{
    RenameLinkState link { box, QString(), false };
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 0;
    if (Host<XTOp::pictureOfBox32>(box, &picture, &noFile) != XT_NOERR || !picture || noFile)
        return link;
    std::int16_t status = 0;
    if (Host<XTOp::pictureCarbonStatus>(picture, &status) == XT_NOERR)
        link.missing = status == XT_CARBON_MISSING;
    FileObject file;
    FSRef reference;
    if (Host<XTOp::pictureFile>(picture, &file.file) == XT_NOERR && file.file
        && Host<XTOp::fileGetFSRef>(file.file, &reference) == XT_NOERR)
        link.path = QFile::decodeName(QByteArray::fromStdString(reference.path));
    return link;
}

} // namespace

XTError ImportOneRenamedPicture(boxid32 box, const QString& posixPath)
{
    FileObject file;
    const FSRef reference { QFile::encodeName(posixPath).toStdString() };
    // The order matters: an empty path stops before a file object is made, and the reference is
    // set only on an object that exists.
    if (posixPath.isEmpty() || Host<XTOp::fileNew>(&file.file) != XT_NOERR || !file.file
        || Host<XTOp::fileSetFSRef>(file.file, &reference) != XT_NOERR)
        return kNoFileObject;
    std::int16_t importError = 0;
    const XTError result = Host<XTOp::filterImportFile32>(file.file, box, &importError);
    // Two results can report failure: the call's own and the import's. The call's error wins; if
    // the call succeeded, importError is returned, which is zero for a good import.
    return result != XT_NOERR ? result : importError;
}

RenameDocument XTensionRenameHost::currentDocument()
{
    std::int16_t doc = -1;
    if (Host<XTOp::docCurrentID16>(&doc) != XT_NOERR || doc < 0)
        return {};
    return { QString(), GetProjectName() };
}

bool XTensionRenameHost::documentIsOpen(const RenameDocument& document)
{
    // With no project open, currentDocument() is an empty document and would equal another empty
    // one, so the path is tested first.
    return !document.documentPath.isEmpty() && currentDocument() == document;
}

std::vector<std::optional<qint64>> XTensionRenameHost::relinkPictures(
    const RenameDocument&, std::span<const RenameRelink> relinks)
{
    std::vector<std::optional<qint64>> answers;
    answers.reserve(relinks.size());
    PictureList<picinfo>& full = PicLists<picinfo>().full;
    for (const RenameRelink& relink : relinks) {
        const boxid32 box = boxid32(relink.pictureID);
        const XTError result = ImportOneRenamedPicture(box, relink.newPath);
        if (result != XT_NOERR && relink.showError)
            Host<XTOp::errorReport>(std::int16_t(result));
        // One answer per relink in the order given, with nullopt for a failure, so the caller can
        // match them by index.
        answers.push_back(result == XT_NOERR ? std::optional<qint64>(box) : std::nullopt);
        // The row is marked after a failed import too. A box that is not in the full list gives a
        // negative row and is passed over.
        if (const std::int32_t row = full.rowOfBox(box); row >= 0)
            SetRefreshRowFlagInFullList<picinfo>(row);
    }
    return answers;
}

std::vector<RenameLinkState> XTensionRenameHost::readLinks(
    const RenameDocument&, std::span<const qint64> pictureIDs)
{
    std::vector<RenameLinkState> links;
    links.reserve(pictureIDs.size());
    for (const qint64 id : pictureIDs)
        links.push_back(linkOf(boxid32(id)));
    return links;
}

bool XTensionRenameHost::saveDocument(const RenameDocument& document)
{
    // The host call takes no document and saves whichever project is current, so without the check
    // another project could be saved.
    return documentIsOpen(document) && Host<XTOp::fileSaveCurrentProject>() == XT_NOERR;
}

} // namespace carbon::v5
