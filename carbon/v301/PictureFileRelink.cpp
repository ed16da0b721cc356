/*
 * Relinks a box by editing a copy of its host record: the file's full path is obtained from the
 * host, a new picture-file record is built around it, and the copy is written back and disposed
 * of. Failures come back as error codes through relink, and ReLinkPictureWithNewPath reports them
 * once in a single place.
 */
#include "carbon/v301/PictureFileRelink.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/xtkit/XTPictureFile.h"

#include <QFile>

#include <cstring>
#include <optional>

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

// The host's own fields of the record, as (offset, length).
constexpr struct {
    // Bytes copied unchanged from the old record; { 10, 16 }, for example, covers bytes 10 to 25.
    // Anything not listed starts as zero in the new record.
    int offset;
    int length;
} kTakenOver[]
    = { { 0, 4 }, { 4, 2 }, { XT_PICFILE_MODDATE, 4 }, { 10, 16 }, { 32, 4 }, { 36, 2 } };

// The host file group's full path of the file, or nothing when it gives none.
std::optional<QByteArray> hostFullPath(const FSSpec& file)
{
    const std::optional<QString> path
        = file.vRefNum == 0 && file.parID == 0 ? file.itemName() : PathOfFSSpec(file);
    if (!path)
        return std::nullopt;
    const FSRef reference { QFile::encodeName(*path).toStdString() };
    XTFileRef object = nullptr;
    if (Host<XTOp::fileNew>(&object) != XT_NOERR)
        return std::nullopt;
    QXStringRef text = nullptr;
    std::optional<QByteArray> full;
    // The path is asked for only once the reference is set. If either call fails, full stays
    // empty, and the file object is still released below.
    if (Host<XTOp::fileSetFSRef>(object, &reference) == XT_NOERR
        && Host<XTOp::fileHFSPath>(object, &text) == XT_NOERR && text) {
        full = HostStringText(text).toUtf8();
        Host<XTOp::stringRelease>(text);
    }
    Host<XTOp::fileRelease>(object);
    return full;
}

XTError relink(boxid32 box, const FSSpec& file)
{
    Host<XTOp::systemSetFlag>(std::uint8_t(1));
    xtcarbonboxrec* record = nullptr;
    XTError result = Host<XTOp::boxRecordCopy32>(box, &record);
    // Success without a record also counts as a failure, since the code below dereferences it.
    if (result != XT_NOERR || !record)
        return result != XT_NOERR ? result : XTError(paramErr);
    const std::optional<QByteArray> path = hostFullPath(file);
    std::uint8_t made[XT_PICFILE_SIZE];
    // The path is tested first, so an empty optional is never dereferenced. A missing path ends as
    // fnfErr, one that does not fit as bdNamErr, and in both cases the box is not written.
    if (!path
        || !MakeRelinkPictureFileRecord(
            record->haspicfile ? record->picfile : nullptr, file.vRefNum, file.parID, *path, made))
        result = path ? XTError(bdNamErr) : XTError(fnfErr);
    else {
        // Set even when the box had no picture-file record before, so that the bytes copied next
        // count as present.
        record->haspicfile = 1;
        std::memcpy(record->picfile, made, XT_PICFILE_SIZE);
        result = Host<XTOp::boxRecordWrite32>(record, box, std::uint8_t(1));
    }
    Host<XTOp::boxRecordDispose32>(record);
    return result;
}

} // namespace

bool MakeRelinkPictureFileRecord(const std::uint8_t* current, std::int16_t volume,
    std::int32_t folder, const QByteArray& path, std::uint8_t* record)
{
    // Built in a local buffer, so a false return leaves the caller's record untouched, and current
    // and record may be the same memory.
    std::uint8_t made[XT_PICFILE_SIZE] {};
    if (current)
        for (const auto& field : kTakenOver)
            std::memcpy(made + field.offset, current + field.offset, std::size_t(field.length));
    if (!xtkit::setPictureFileLocation(made, volume, folder, path))
        return false;
    std::memcpy(record, made, XT_PICFILE_SIZE);
    return true;
}

XTError ReLinkPictureWithNewPath(boxid32 box, const FSSpec& file)
{
    const XTError result = relink(box, file);
    if (result != XT_NOERR)
        Host<XTOp::errorReport>(std::int16_t(result));
    return result;
}

} // namespace carbon::v301
