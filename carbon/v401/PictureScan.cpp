/*
 * Supplies this version's rules for scanning a document's pictures and runs version 5's scan with
 * them. The lists are version 5's own, shared with its code. The full list is built first, the
 * display list is then derived from it and loses certain shadow pictures, and marked rows of the
 * full list can later be refreshed in place. EPS details come from the image data line or, failing
 * that, from a count of embedded fonts.
 */
#include "carbon/v401/PictureScan.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DisplayPictureList.h"
#include "carbon/common/DocumentWalk.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v401/EPSComments.h"
#include "carbon/v5/PictureInfo.h"

#include <QSet>

namespace carbon::v401 {

namespace {

constexpr std::int16_t kNoDiskFileString = 4;
constexpr std::uint32_t kLastNonDCSFlags = 63;

// Used both for counting and in the scan form, so the count and the list go by the same test.
bool takesBox(const xtcarbonboxrec& record)
{
    return record.contentkind == XT_CONTENT_PICTURE && !IsEmptyPictureBox(record);
}

bool isDCS(std::uint32_t flags)
{
    // 63 is still an ordinary file; 64 and above count as DCS.
    return flags > kLastNonDCSFlags;
}

void noDiskFileName(LocalString& name)
{
    GETSTRING(name, kNoDiskFileString);
}

// The image data line from the PostScript section on; without one the embedded subset fonts
// of the file's start.
EPSRecord readEPS(const QString& posixPath)
{
    EPSRecord record;
    PhotoshopImageData data;
    if (MyParsePhotoshopEPS(PostScriptOffset(posixPath), posixPath, data) == noErr) {
        record.photoshopImageData = 1;
        record.columns = data.columns;
        record.bitDepth = data.depth;
        record.colorMode = data.mode;
        // Both conditions are needed: 0 pad channels with block size 1 gives 1, while 1 pad
        // channel with block size 1 gives 0.
        record.jpeg = data.padChannels == 0 && data.blockSize == 1 ? 1 : 0;
        return record;
    }
    // The result can be ignored: the count is set to 0 before the file is read, so a failure
    // leaves 0.
    GetEmbeddedFontsInEPS(posixPath, record.fontCount, nullptr);
    return record;
}

constexpr v5::ScanForm kForm { &takesBox, 1, false, true, true, true, true, FourCC("pcd!"), &isDCS,
    &noDiskFileName, &readEPS, true, "?" };

PictureLists<picinfo>& lists()
{
    return v5::Lists();
}

} // namespace

const v5::ScanForm& Orvella401ScanForm()
{
    return kForm;
}

std::int32_t GetNumberOfDocPictures()
{
    std::int32_t count = 0;
    WalkDocumentSpreads([&count](const WalkedBox& walked) {
        if (takesBox(*walked.record))
            ++count;
        return true;
    });
    return count;
}

void BuildFullPictureList()
{
    v5::BuildFullPictureList(kForm);
}

void GetPictureInfo(picinfo& record)
{
    v5::GetPictureInfo(record, kForm);
}

void BuildDisplayPictureList(bool showMasters, bool showDuplicates)
{
    carbon::BuildDisplayPictureList(lists(), showMasters, showDuplicates);
    // The display list is already complete here; without shadows there is nothing to take out.
    if (!G_DROPSHADOWXTPRESENT || G_SHADOWPICLIST.empty())
        return;
    const QSet<boxid32> shadows(G_SHADOWPICLIST.begin(), G_SHADOWPICLIST.end());
    // A row goes only if it has no disk file and its box is in the shadow list; a shadow box with
    // a file stays. The full list keeps them all.
    lists().display.removeIf([&shadows](const picinfo& record) {
        return record[v5::kDiskFile].value[0] == v5::kNoDiskFile
            && shadows.contains(record.header.boxID);
    });
}

void RefreshMarkedRowsDataInFullList()
{
    RefreshMarkedRowsDataInFullList(kForm);
}

void RefreshMarkedRowsDataInFullList(const v5::ScanForm& form)
{
    PictureList<picinfo>& full = lists().full;
    v5::PictureInfoFiller filler(form);
    // Row numbers are kept with the pending work, so the full list must not gain, lose or reorder
    // rows until the last loop is done.
    std::vector<std::pair<std::int32_t, v5::PictureInfoFiller::Pending>> begun;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        if (full[row].header.refresh) {
            // Set only when at least one row is marked.
            g_selectionchanged = 1;
            begun.emplace_back(row, filler.beginPictureInfo(full[row]));
        }
    }
    // All marked rows are begun before this single flush and completed after it; completing a row
    // inside the first loop would come before the flush.
    filler.flush();
    for (const auto& [row, pending] : begun)
        filler.completePictureInfo(full[row], pending);
}

} // namespace carbon::v401
