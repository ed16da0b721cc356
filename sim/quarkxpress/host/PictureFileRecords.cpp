/*
 * Converts between a box's picture and the fixed-size file record in both directions. Filling
 * overlays the known fields on the bytes kept from an earlier write; writing compares the incoming
 * record with a freshly filled one and relinks the picture only on a difference. Location, date
 * and path helpers serve the two directions, with volume 0 and folder 0 standing for a bare name
 * in both.
 */
#include "sim/quarkxpress/host/PictureFileRecords.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/xtkit/XTPictureFile.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/model/LinkStatus.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <optional>

namespace sim::quarkxpress {

namespace {

using xtkit::pictureFileNumber;
using xtkit::setPictureFileNumber;

struct Location {
    std::int16_t volume = 0;
    std::int32_t folder = 0;
    QString hfsPath;
};

// Where the record says a linked path lies: a bare name has no volume or folder.
Location locationOf(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return { 0, 0, path };
    Location location;
    FSSpec spec;
    // A missing file (fnfErr) still has a known volume and parent folder, so a broken link keeps
    // its location.
    if (const OSErr error = FSSpecForPath(path, &spec); error == noErr || error == fnfErr) {
        location.volume = spec.vRefNum;
        location.folder = spec.parID;
    }
    location.hfsPath = HFSPathFromPOSIXPath(path).value_or(QString());
    return location;
}

// The record has 32 bits for the date: times before 1904 become 0, which timeOf() reads as no
// date, and times too late become 0xFFFFFFFF.
std::uint32_t dateOf(const QDateTime& time)
{
    return time.isValid()
        ? std::uint32_t(std::clamp<qint64>(secondsSince1904(time), 0, 0xFFFFFFFFLL))
        : 0;
}

QDateTime timeOf(std::uint32_t date)
{
    static const QDateTime epoch1904(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return date == 0 ? QDateTime() : epoch1904.addSecs(date);
}

// The POSIX path a written record links, or nothing when the host cannot link it.
std::optional<QString> linkedPath(const std::uint8_t* record)
{
    const std::int16_t volume = xtkit::pictureFileVolume(record);
    const std::int32_t folder = xtkit::pictureFileFolder(record);
    const QString path = QString::fromUtf8(xtkit::pictureFilePath(record));
    if (volume == 0 && folder == 0) {
        if (path.isEmpty() || path.contains(u':') || path.contains(u'/') || path.contains(QChar(0)))
            return std::nullopt;
        return path;
    }
    const std::optional<QString> posix = POSIXPathFromHFSPath(path);
    if (!posix)
        return std::nullopt;
    FSSpec spec;
    const OSErr error = FSSpecForPath(*posix, &spec);
    // The numbers must agree with the path; otherwise the record names two different places and is
    // refused.
    if ((error != noErr && error != fnfErr) || spec.vRefNum != volume || spec.parID != folder)
        return std::nullopt;
    return posix;
}

} // namespace

void fillPictureFileRecord(const Box& box, xtcarbonboxrec& record)
{
    record.haspicfile = 0;
    std::memset(record.picfile, 0, sizeof record.picfile);
    const std::optional<Picture>& picture = box.picture;
    if (!picture || picture->source != PictureSource::file || picture->path.isEmpty())
        return;
    record.haspicfile = 1;
    // Bytes this code does not set survive from the last written record; the type, date and
    // location below are then brought up to date over them.
    if (picture->carbon.fileRecord.size() == XT_PICFILE_SIZE)
        std::memcpy(record.picfile, picture->carbon.fileRecord.constData(), XT_PICFILE_SIZE);
    setPictureFileNumber(record.picfile, XT_PICFILE_TYPE, 4, picture->fileType);
    setPictureFileNumber(record.picfile, XT_PICFILE_MODDATE, 4, dateOf(picture->modified));
    const Location location = locationOf(picture->path);
    // A path longer than the record holds leaves its location empty.
    if (!xtkit::setPictureFileLocation(
            record.picfile, location.volume, location.folder, location.hfsPath.toUtf8()))
        xtkit::setPictureFileLocation(record.picfile, 0, 0, {});
}

XTError writePictureFileRecord(Box& box, const xtcarbonboxrec& record, bool* changed)
{
    *changed = false;
    // A cleared flag leaves the existing link as it is; it does not unlink the picture.
    if (!record.haspicfile)
        return XT_NOERR;
    // This copy of the record before any change also serves the date comparison below.
    xtcarbonboxrec own {};
    fillPictureFileRecord(box, own);
    if (own.haspicfile && std::memcmp(own.picfile, record.picfile, XT_PICFILE_SIZE) == 0)
        return XT_NOERR;
    const std::optional<QString> path = linkedPath(record.picfile);
    // Both refusals come before the first assignment, so a failed write leaves the box untouched.
    if (!box.picture || !path)
        return kParamErr;
    Picture& picture = *box.picture;
    picture.source = PictureSource::file;
    picture.path = *path;
    picture.fileType = pictureFileNumber(record.picfile, XT_PICFILE_TYPE, 4);
    const std::uint32_t date = pictureFileNumber(record.picfile, XT_PICFILE_MODDATE, 4);
    // An unchanged date is not converted back, since the record holds whole seconds in a limited
    // range and would coarsen the time the picture has.
    if (date != pictureFileNumber(own.picfile, XT_PICFILE_MODDATE, 4))
        picture.modified = timeOf(date);
    picture.carbon.fileRecord
        = QByteArray(reinterpret_cast<const char*>(record.picfile), XT_PICFILE_SIZE);
    // What the disk says from now on.
    picture.carbon.linkStatus.reset();
    *changed = true;
    return XT_NOERR;
}

} // namespace sim::quarkxpress
