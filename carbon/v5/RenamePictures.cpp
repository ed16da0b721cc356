/*
 * Converts picture records into the rename engine's form and groups the boxes by the file to be
 * renamed. Each record's link status, possibly replaced by one of two extra codes, decides whether
 * a name and path are filled in and from where. ConvertRenamePictures keeps pictures and boxes in
 * parallel, so one index serves both. RenameJobsOf relies on that when it matches pictures to jobs
 * by exact path.
 */
#include "carbon/v5/RenamePictures.h"

#include "carbon/common/CarbonGlobals.h"
#include "platform/filemanager/HFSPath.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace carbon::v5 {

namespace {

constexpr std::int32_t kStatusOK = XT_CARBON_OK;
constexpr std::int32_t kStatusMissing = XT_CARBON_MISSING;
constexpr std::int32_t kStatusModified = XT_CARBON_MODIFIED;
constexpr std::int32_t kMasterPageOffset = 100;

// Answers 1 for a picture tied to a file on disk, even a missing one, 0 for one without a file and
// 2 for the rest. Shadow boxes fall under 2, which keeps them out of RenameJobsOf.
qint64 diskFileOf(qint64 linkStatus)
{
    switch (linkStatus) {
    case kStatusOK:
    case kStatusMissing:
    case kStatusModified:
        return 1;
    case kRenameNoDiskFile:
    case XT_CARBON_EMBEDDED:
        return 0;
    default:
        return 2;
    }
}

} // namespace

RenamePicture RenamePictureOf(const picinfo& record, bool shadowBox)
{
    RenamePicture picture;
    const bool noDiskFile = record[kDiskFile].value[0] == kNoDiskFile;
    picture.linkStatus = record[kLinkStatus].value[0];
    if (noDiskFile)
        picture.linkStatus = kRenameNoDiskFile;
    // Tested last so that it overrides the other statuses: a shadow box without a disk file ends
    // as 11, not 10, and gets neither name nor path.
    if (shadowBox)
        picture.linkStatus = kRenameShadowBox;
    picture.hasDiskFile = diskFileOf(picture.linkStatus);
    switch (picture.linkStatus) {
    case kStatusOK:
    case kStatusModified:
        picture.posixPath = QFile::decodeName(QByteArray::fromStdString(record.fileReference.path));
        // For /a/b.tif the last slash is at 2, so the name starts at 3: b.tif. Without a slash
        // lastIndexOf gives -1 and the whole path is the name.
        picture.name = picture.posixPath.mid(picture.posixPath.lastIndexOf(u'/') + 1);
        break;
    case kStatusMissing:
        picture.name = record[kName].text.toQString();
        picture.posixPath = POSIXPathFromHFSPath(record.path.toQString()).value_or(QString());
        break;
    case kRenameNoDiskFile:
        picture.posixPath = QStringLiteral("-");
        break;
    default:
        break;
    }
    picture.onMasterPage = record.header.masterSpread != 0;
    // On a master page a value of 103 becomes 3; elsewhere the value is kept.
    picture.pageNumber = record[kPage].value[0] - (picture.onMasterPage ? kMasterPageOffset : 0);
    picture.pageText = record[kPage].text.toQString();
    picture.selected = record.header.selected != 0;
    return picture;
}

RenameSource ConvertRenamePictures(std::span<const picinfo> records)
{
    QSet<boxid32> shadows;
    // The set is left empty when the flag is off, so contains() below is false for every box.
    if (G_DROPSHADOWXTPRESENT)
        shadows = QSet<boxid32>(G_SHADOWPICLIST.begin(), G_SHADOWPICLIST.end());
    RenameSource source;
    source.pictures.reserve(records.size());
    source.boxes.reserve(records.size());
    for (const picinfo& record : records) {
        source.pictures.push_back(RenamePictureOf(record, shadows.contains(record.header.boxID)));
        source.boxes.push_back(record.header.boxID);
    }
    return source;
}

std::vector<RenameFileJob> RenameJobsOf(
    std::span<const RenameRow> rows, const RenameSource& source, const RenameProfile& profile)
{
    std::vector<RenameFileJob> jobs;
    QHash<QString, std::size_t> jobOfPath;
    for (qsizetype row = 0; row < qsizetype(rows.size()); ++row) {
        const RenameRow& entry = rows[std::size_t(row)];
        // Compares the profile's codes, not the statuses themselves, so a status that the profile
        // gives the same code as OkToRename would be taken as well.
        if (profile.statusCode(entry.status) != profile.statusCode(RenameStatus::OkToRename))
            continue;
        const QString& path = source.pictures[std::size_t(entry.picture)].posixPath;
        // Stores an index, not a pointer, because jobs may reallocate as it grows. The row number
        // goes into the job so that its outcome can find the preview row again.
        jobOfPath.insert(path, jobs.size());
        jobs.push_back({ row, path, entry.newName, {} });
    }
    // The second pass covers all pictures, not just those with a row: if boxes 7 and 9 both show
    // /a/x.tif and one row renames it, its job gets 7 and 9.
    for (std::size_t i = 0; i < source.pictures.size(); ++i) {
        const RenamePicture& picture = source.pictures[i];
        if (picture.hasDiskFile != 1)
            continue;
        if (const auto job = jobOfPath.constFind(picture.posixPath); job != jobOfPath.cend())
            jobs[*job].pictureIDs.push_back(source.boxes[i]);
    }
    return jobs;
}

} // namespace carbon::v5
