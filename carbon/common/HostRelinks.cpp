/*
 * Imports a file into a box, re-imports its picture, or resets how the picture sits in the box.
 * Importing goes through a temporary host file object and sends any failure to the host's error
 * service, while the other two operations only return the host's code. The placement reset edits a
 * copy of the box record, which takes effect only once it is written back.
 */
#include "carbon/common/HostRelinks.h"

#include "carbon/common/CarbonGlobals.h"

namespace carbon {

namespace {

using xtkit::XTOp;

// 1.0 in 16.16 fixed point, used for 100 % scale and full shade; 50 % would be 0x8000.
constexpr XTFixed kFixedOne = 0x10000;
// Of the picture flags: the print flag (bit 10) goes, bits 1 to 7 are the plain ones.
constexpr std::uint16_t kKeptPictureFlags = 0x0001 | 0x0800 | 0x1000 | 0x2000 | 0x8000;
constexpr std::uint16_t kPlainPictureFlags = 0x00FE;
constexpr std::uint16_t kClearedBoxFlags = 0x0080 | 0x0100;

// Passes the code through so that callers can report and return in one step; 0 is not reported.
XTError reported(XTError error)
{
    if (error != XT_NOERR)
        Host<XTOp::errorReport>(std::int16_t(error));
    return error;
}

} // namespace

XTError ReLinkPictureWithNewPath(boxid32 box, FSRef reference)
{
    XTFileRef file = nullptr;
    XTError result = Host<XTOp::fileNew>(&file);
    if (result == XT_NOERR)
        result = Host<XTOp::fileSetFSRef>(file, &reference);
    std::int16_t importError = 0;
    if (file) {
        std::uint8_t usable = 0;
        // A failed usability query is treated like the answer "not usable", and both become
        // kUnusableFileErr; an earlier error is kept as it is.
        if (result == XT_NOERR && Host<XTOp::fileCanUse>(file, &usable) == XT_NOERR && usable)
            result = Host<XTOp::filterImportFile32>(file, box, &importError);
        else if (result == XT_NOERR)
            result = kUnusableFileErr;
        Host<XTOp::fileRelease>(file);
    }
    if (result != XT_NOERR)
        return reported(result);
    // The import can succeed as a call and still give its own error, so that second code is
    // checked last.
    return reported(importError);
}

XTError MyReimportPic(boxid32 box, std::uint8_t flag)
{
    Host<XTOp::systemSetFlag>(std::uint8_t(1));
    boxid32 current = 0;
    std::uint8_t picture = 0;
    // The current box is deselected only if it holds a picture, and it is not made current again
    // afterwards.
    if (Host<XTOp::boxCurrent32>(&current) == XT_NOERR && current != 0
        && Host<XTOp::infoHasPicture32>(current, &picture) == XT_NOERR && picture)
        Host<XTOp::boxMakeCurrent32>(boxid32(0));
    return Host<XTOp::pictureReimport>(boxid(box), std::int16_t(flag));
}

void ResetPicturePlacement(xtcarbonboxrec& record)
{
    record.geometry[XT_GEOMETRY_SCALEH] = kFixedOne;
    record.geometry[XT_GEOMETRY_SCALEV] = kFixedOne;
    record.geometry[XT_GEOMETRY_ANGLE] = 0;
    record.geometry[XT_GEOMETRY_SKEW] = 0;
    record.geometry[XT_GEOMETRY_OFFSETH] = 0;
    record.geometry[XT_GEOMETRY_OFFSETV] = 0;
    record.picmode = 1;
    record.picshade = kFixedOne;
    // Flags 0x8C00 become 0x8800 after the mask and 0x88FE with the plain bits set.
    record.picflags = std::uint16_t((record.picflags & kKeptPictureFlags) | kPlainPictureFlags);
    record.boxflags = std::uint16_t(record.boxflags & ~kClearedBoxFlags);
}

XTError ResetBoxPlacement(boxid32 box)
{
    xtcarbonboxrec* record = nullptr;
    XTError result = Host<XTOp::boxRecordCopy32>(box, &record);
    // A successful copy without a record returns XT_NOERR with nothing written.
    if (result != XT_NOERR || !record)
        return result;
    ResetPicturePlacement(*record);
    result = Host<XTOp::boxRecordWrite32>(record, box, std::uint8_t(1));
    // The copy is disposed of even when the write failed; the write's result is what the caller
    // gets.
    Host<XTOp::boxRecordDispose32>(record);
    return result;
}

} // namespace carbon
