/*
 * Turns the picture boxes of the current layout into picture records and publishes them in the
 * global full and display lists. A full scan counts the boxes, allocates the lists, lists the
 * boxes, asks the host about each in batches and lets XTScanCompletion finish the records
 * meanwhile; the global counts then follow the finished records. A single-box scan does the same
 * steps at once for one existing record. In both, the record is reset, filled by the host, given
 * its derived texts and last completed from the picture file, and each step relies on the one
 * before.
 */
#include "xtension/common/XTDocumentScan.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/DateTexts.h"
#include "browser/core/FileSizeText.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureRecordTexts.h"
#include "browser/core/PictureStatus.h"
#include "browser/files/PictureFileDetails.h"
#include "platform/appkit/AlertService.h"
#include "xtension/common/PictureCodes.h"
#include "xtension/common/PictureInfo.h"
#include "xtension/common/XTScanCompletion.h"

#include <QSet>

#include <algorithm>

namespace xtension {

namespace {

constexpr std::int16_t kFirstListedMasterSpread = 3; // the host's two blank masters come first
constexpr std::int16_t kEveryLayer = 1;
constexpr std::int16_t kVisibleLayers = 0;
constexpr std::int16_t kFirstPasteboardPage = 2001;
constexpr qint64 kMasterSpreadKeyOffset = 1000;

const QString kNoValue = QStringLiteral("-");
const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");

// The host gives the size of every picture; Spotlight adds only its texts.
constexpr MetadataSizeRules kHostSizes { .pixelSizeFromMetadata = false,
    .missingSizeUnknown = false };

// The boxes of one spread in the host's order, each once: a host that gives a box again
// ends the walk.
template <class Visit>
void walkSpread(const XTHost& host, std::int16_t spread, std::int16_t flags, Visit visit)
{
    QSet<boxid> seen;
    for (boxid box = host.firstBox(spread, flags); box != 0 && !seen.contains(box);
         box = host.nextBox(box, flags)) {
        seen.insert(box);
        // The next box is asked for only after visit returns, so visit must leave this box in its
        // place in the host's chain.
        visit(box);
    }
}

// The current layout with its view, whose master-pages switch is put back as it was found.
class CurrentLayout {
public:
    explicit CurrentLayout(const XTHost& host)
        : host_(host)
        , ref_(host.docRef(host.currentDocID()))
        , view_(ref_ ? host.docView(ref_) : nullptr)
        , showedMasters_(view_ ? host.showsMasterPages(view_).value_or(false) : false)
    {
    }
    ~CurrentLayout()
    {
        // Without a view there was nothing to read or switch, so there is nothing to put back.
        if (view_)
            host_.setShowsMasterPages(view_, showedMasters_);
    }
    // A copy would put the switch back a second time, perhaps in the middle of another walk.
    CurrentLayout(const CurrentLayout&) = delete;
    CurrentLayout& operator=(const CurrentLayout&) = delete;

    bool isOpen() const { return view_ != nullptr; }
    XTDocRef ref() const { return ref_; }
    XTViewRef view() const { return view_; }
    void showMasterPages(bool shown) const { host_.setShowsMasterPages(view_, shown); }

private:
    // The members are initialised in this order and each of the later ones is computed from an
    // earlier one, so the declarations must not be reordered.
    const XTHost& host_;
    const XTDocRef ref_;
    const XTViewRef view_;
    const bool showedMasters_;
};

// Clears what an earlier scan left in the record. GetPictureInfo leaves a field alone when the
// host refuses the request, so without this a re-read record would go on showing old values.
// Numbers become 0, and texts become empty or "-" according to how they are shown.
void resetRecord(picinfo& record)
{
    PictureDetails& details = record.details.edit();
    for (bool* flag :
        { &details.epsFontsRead, &details.epsCustomColorsRead, &details.epsSubsetFontsRead,
            &record.epsImageDataRead, &record.onMasterPage, &record.onPasteboard, &record.isEPS,
            &record.isTIFF, &details.defaultAppKnown, &record.pixelSizeKnown,
            &record.colorSpaceKnown, &record.suppressed, &record.profileEmbedded })
        *flag = false;
    for (qint64* number : { &details.epsFontCount, &details.epsCustomColorCount,
             &details.epsSubsetFontCount, &record.pageNumber, &record.pixelWidth,
             &record.pixelHeight, &details.finderLabel, &record.thumbnailState })
        *number = 0;
    for (float* number : { &record.resolution, &record.effectiveResolution, &record.angle,
             &record.scaleX, &record.scaleY })
        *number = 0;
    for (QString* text : { &record.pageText, &details.defaultAppPath, &details.finderComment,
             &details.cameraModel, &details.focalLengthText, &details.isoSpeedText,
             &details.exposureText, &details.fileKind, &details.finderLabelText,
             &record.thumbnailFile, &record.format, &record.layer })
        text->clear();
    for (QString* text :
        { &details.defaultAppName, &details.defaultAppVersion, &record.dimensionsText,
            &record.colorSpace, &record.resolutionText, &record.effectiveResolutionText,
            &record.angleText, &record.scalingText, &record.colorProfile })
        *text = kNoValue;
    // Printing is the default; deriveHostFields replaces this text once the host has reported the
    // picture as suppressed.
    record.printStatusText = QStringLiteral("✔ Print");
    record.modificationDate = {};
}

// The picture's paths as the host names its file.
void setPaths(picinfo& record, const HostFileName& file)
{
    // The fixed text goes through the same path splitting as a real path, so the name and both
    // paths are filled in the usual way. This case is tested first, so a pasted picture never
    // shows "Path Error".
    if (record.status == kXTensionStatusProfile.noDiskFile) {
        const PicturePaths paths = PicturePathsFromLinkPath(QStringLiteral("No Disk File"));
        record.posixPath = paths.posixPath;
        record.hfsPath = paths.hfsPath;
        record.name = paths.name;
        return;
    }
    if (file.unreadable) {
        record.posixPath.clear();
        record.hfsPath.clear();
        record.name = QStringLiteral("Path Error");
        return;
    }
    const PicturePaths paths = PicturePathsFromLinkPath(file.hfsPath);
    record.posixPath = paths.posixPath;
    record.hfsPath = paths.hfsPath;
    record.name = paths.name;
}

// What the host tells of the box, into the record: the main thread's part.
HostFileName askHostAbout(
    const XTHost& host, picinfo& record, boxid box, std::int16_t masterSpreadNumber)
{
    // Must come before GetPictureInfo, which fills the fields cleared here.
    resetRecord(record);
    record.pictureID = qint64(box);
    return GetPictureInfo(host, record, box, masterSpreadNumber);
}

// The rest of the record but what the picture file says, from what the host told: plain
// work on the record alone, which any thread may do.
void deriveHostFields(picinfo& record, const HostFileName& file, const ModificationDateTexts& dates)
{
    const PictureStatusProfile& profile = kXTensionStatusProfile;
    // A picture without a file gets size 0 and no date, which the code further down turns into "-"
    // for both texts.
    if (record.status == profile.noDiskFile) {
        record.format = QStringLiteral("PICT");
        record.fileSize = 0;
        record.modificationDate = {};
    }
    setPaths(record, file);
    record.statusText = PictureStatusText(record.status, profile);
    record.hasDiskFile = PictureStatusHasDiskFile(record.status, profile);
    record.volume = VolumeFromHFSPath(record.hfsPath, record.hasDiskFile != 0);
    record.folder = FolderFromHFSPath(record.hfsPath, record.hasDiskFile != 0);
    record.fileSizeText
        = record.fileSize == 0 ? kNoValue : FileSizeText(record.fileSize, FileSizeStyle::Localized);

    if (record.format.contains(QLatin1String("PDF")))
        record.format = QStringLiteral("PDF");
    // The file name's ending is looked at last and wins over the host's format: a .ai file that
    // the host calls PDF is listed as Illustrator.
    if (record.posixPath.endsWith(QLatin1String(".ai")))
        record.format = QStringLiteral("Illustrator");
    else if (record.posixPath.endsWith(QLatin1String(".ait")))
        record.format = QStringLiteral("Illustrator Template");

    record.scalingText = ScalingText(record.scaleX, record.scaleY);
    // Resolution 0 means none is known; both resolution texts then keep their "-" and no effective
    // resolution is computed.
    if (record.resolution != 0) {
        record.resolutionText = ResolutionText(record.resolution);
        record.effectiveResolution
            = EffectiveResolution(record.resolution, record.scaleX, record.scaleY);
        record.effectiveResolutionText = ResolutionText(record.effectiveResolution);
    }
    record.angleText = AngleText(record.angle);
    if (record.suppressed)
        record.printStatusText = QStringLiteral("✖ Suppress");

    // Validity is noted before the date is replaced, so that an undated record shows "-" and not
    // the distant past, while its date field still holds a value to compare with.
    const bool dated = record.modificationDate.isValid();
    record.modificationDateText = dated ? dates.text(record.modificationDate) : kNoValue;
    if (!dated)
        record.modificationDate = DistantPast();
}

// The boxes the host is asked about before their records are handed on to be completed.
constexpr std::size_t kBatch = 1024;

// Everything of the record but what the picture file says.
void fillHostFields(const XTHost& host, picinfo& record, boxid box, std::int16_t masterSpreadNumber,
    const ModificationDateTexts& dates)
{
    // askHostAbout is evaluated as an argument, so it has finished filling the record before
    // deriveHostFields starts to read it.
    deriveHostFields(record, askHostAbout(host, record, box, masterSpreadNumber), dates);
}

// The table is redrawn after 5, 30 and then every 80 records.
qsizetype redrawStep(qsizetype position)
{
    // position counts from 0 and the caller tests position + 1, so redraws fall after records 5,
    // 30, 80, 160 and so on. Position 5 still has step 5, but 6 is no multiple of it; likewise
    // position 30 has step 30 and 31 is none.
    return position < 6 ? 5 : position < 31 ? 30 : 80;
}

void showOutOfMemory()
{
    appkit::alertService().beep();
    appkit::alertService().runAlert(
        { appkit::AlertStyle::Caution, kOutOfMemoryMessage, {}, { QStringLiteral("OK") } });
    // With both counts at 0 readers see empty lists, whatever the failed allocation left behind.
    G_FULLPICCOUNT = 0;
    G_DISPLAYPICCOUNT = 0;
}

} // namespace

// A box found by listBoxes, kept until the host is asked about it. masterSpreadNumber stays 0 for
// a box on a page or the pasteboard, as GetPictureInfo expects.
struct XTDocumentScan::ListedBox {
    boxid box = 0;
    std::int16_t masterSpreadNumber = 0;
    bool selected = false;
};

XTDocumentScan::XTDocumentScan(const XTHost& host, ScanProgress& progress)
    : host_(host)
    , progress_(progress)
{
}

void XTDocumentScan::TraverseImages(qint64 boxID, qint64 transferType)
{
    // Set on every call, also for a transfer type that then does nothing.
    gThumbCreationCanceled = true;
    if (transferType == kAllBoxes)
        traverseAllBoxes();
    else if (transferType == kOneBox)
        traverseOneBox(boxID);
}

PictureFileOptions XTDocumentScan::fileOptions() const
{
    return { getGlobal(QStringLiteral("readAdditionalTIFFInfo")).toBool(),
        getGlobal(QStringLiteral("readAdditionalEPSInfo")).toBool() };
}

// A box whose record the host refuses is not listed. The shadow question goes to the host last,
// only for boxes that passed the other tests.
bool XTDocumentScan::isListedPictureBox(boxid box) const
{
    const std::optional<xtboxrec> record = host_.boxRecord(box);
    return record && record->boxtype == XT_BOX_PICTURE && !IsEmptyPictureBox(*record)
        && !BoxIsShadowBox(host_, box);
}

std::int32_t XTDocumentScan::GetNumberOfDocPictures() const
{
    const CurrentLayout layout(host_);
    if (!layout.isOpen())
        return 0;
    std::int32_t count = 0;
    const auto countBox = [&](boxid box) { count += isListedPictureBox(box) ? 1 : 0; };
    layout.showMasterPages(true);
    const std::int16_t masters = host_.masterSpreadCount(layout.ref());
    // The test m > 0 ends the loop if the count is 32767: the 16-bit counter then wraps to a
    // negative number, which would stay below the count forever. The page and spread loops use the
    // same guard.
    for (std::int16_t m = kFirstListedMasterSpread; m > 0 && m <= masters; ++m)
        walkSpread(host_, m, kVisibleLayers, countBox);
    layout.showMasterPages(false);
    const std::int16_t spreads = host_.spreadCount(layout.ref());
    for (std::int16_t s = 1; s > 0 && s <= spreads; ++s)
        walkSpread(host_, s, kVisibleLayers, countBox);
    return count;
}

std::vector<XTDocumentScan::ListedBox> XTDocumentScan::listBoxes() const
{
    std::vector<ListedBox> listed;
    const CurrentLayout layout(host_);
    if (!layout.isOpen())
        return listed;
    layout.showMasterPages(true);
    const std::int16_t masters = host_.masterSpreadCount(layout.ref());
    for (std::int16_t m = kFirstListedMasterSpread; m > 0 && m <= masters; ++m) {
        // Takes every layer, whereas GetNumberOfDocPictures counts the masters on visible layers
        // only. With pictures on a hidden master layer this list is therefore longer than the
        // count.
        walkSpread(host_, m, kEveryLayer, [&](boxid box) {
            if (isListedPictureBox(box))
                listed.push_back({ box, m, IsBoxSelected(host_, box) });
        });
    }
    layout.showMasterPages(false);
    const std::int16_t pages = host_.pageCount(layout.ref());
    for (std::int16_t p = 1; p > 0 && p <= pages; ++p) {
        const std::optional<xtpagenumdata> page = host_.pageNumberData(layout.view(), p);
        if (!page)
            continue;
        // The walk covers the page's whole spread, so a spread with pages 2 and 3 is walked twice.
        // A box on page 3 is kept only when p is 3, and a pasteboard box only for the page it is
        // attached to, which keeps it from being listed twice.
        walkSpread(host_, page->spread, kVisibleLayers, [&](boxid box) {
            const std::optional<xtboxpagedata> placed = host_.boxPageData(box);
            const bool onThisPage = placed
                && (placed->page == p
                    || (placed->page >= kFirstPasteboardPage && placed->attachedpage == p));
            if (onThisPage && isListedPictureBox(box))
                listed.push_back({ box, 0, IsBoxSelected(host_, box) });
        });
    }
    return listed;
}

void XTDocumentScan::traverseAllBoxes()
{
    const std::int32_t counted = GetNumberOfDocPictures();
    if (InitializePictureListsInMemory(counted) != noErr) {
        showOutOfMemory();
        return;
    }
    // The counts grow with the records, so no reader meets a record not yet filled.
    G_FULLPICCOUNT = 0;
    G_DISPLAYPICCOUNT = 0;
    // Positions count from 0, so 10 counted boxes give a bar from 0 to 9.
    progress_.showProgressBar(0, counted - 1, 0);
    const std::vector<ListedBox> listed = listBoxes();
    // The host may give more boxes now than it counted: the lists grow, nothing is written
    // past them.
    if (listed.size() > G_FULLPICLIST.size()
        && InitializePictureListsInMemory(qint64(listed.size())) != noErr) {
        showOutOfMemory();
        progress_.hideProgressBar();
        return;
    }
    // The listing can also be shorter than the count: with 10 counted and 8 listed, only 8 records
    // are filled and published.
    const std::size_t count = std::min(listed.size(), G_FULLPICLIST.size());

    const ModificationDateTexts dates;
    const PictureFileOptions options = fileOptions();
    // The completion's callback refers to dates, options, files and full, so they are declared
    // before it and outlive it. files has its final size from the start; growing it later would
    // move entries that another thread may be reading.
    std::vector<HostFileName> files(count);
    const std::span<picinfo> full(G_FULLPICLIST.data(), count);
    XTScanCompletion completion(
        full, { G_DISPLAYPICLIST.data(), count },
        [&](std::size_t i) {
            // Runs for record i only after told has passed it, so files[i] and the host's fields
            // are already in place. It makes no host request, as it may run off the main thread.
            deriveHostFields(full[i], files[i], dates);
            return PictureFileRequestFor(full[i], options, kXTensionStatusProfile);
        },
        kXTensionStatusProfile, kHostSizes);
    for (std::size_t start = 0; start < count; start += kBatch) {
        const std::size_t end = std::min(count, start + kBatch);
        for (std::size_t i = start; i < end; ++i) {
            picinfo& record = full[i];
            record.selected = listed[i].selected;
            files[i] = askHostAbout(host_, record, listed[i].box, listed[i].masterSpreadNumber);
        }
        // Hands on all records below end. For 2500 boxes the calls are told(1024), told(2048) and
        // told(2500); the main thread must not write to those records afterwards.
        completion.told(end);
    }

    for (std::size_t i = 0, complete = 0; i < count; ++i) {
        // Waits only when the known finished records are used up. If the first wait returns 40,
        // records 0 to 39 are published without another wait, and the next one comes at i = 40.
        if (i == complete)
            complete = completion.waitForMoreThan(i);
        G_FULLPICCOUNT = qint64(i) + 1;
        G_DISPLAYPICCOUNT = qint64(i) + 1;
        const auto position = qsizetype(i);
        if (position % 3 == 0)
            progress_.setProgressValue(position);
        if (!updateOrvellaInProgress && (position + 1) % redrawStep(position) == 0)
            progress_.reloadCurrentTableAndRedisplay();
    }
    progress_.hideProgressBar();
}

void XTDocumentScan::traverseOneBox(qint64 boxID)
{
    const qint64 index = GetIndexInFullPictureListByPictureID(boxID);
    // Works on a copy, so the list keeps its old record until the new one is complete.
    picinfo record;
    if (!GetPictureRowDataFromFullList(index, &record))
        return;
    // Must be read before fillHostFields, whose reset clears both fields. A master spread is
    // stored as its number less 1000, so a page number of -997 gives spread 3 again.
    const std::int16_t masterSpreadNumber = record.onMasterPage
        ? std::int16_t(record.pageNumber + kMasterSpreadKeyOffset)
        : std::int16_t(0);
    fillHostFields(host_, record, boxid(boxID), masterSpreadNumber, ModificationDateTexts());
    PictureFileReader reader;
    ApplyPictureFileFacts(record,
        reader.facts(PictureFileRequestFor(record, fileOptions(), kXTensionStatusProfile)),
        kXTensionStatusProfile, kHostSizes);
    // The full list is updated first, then the display list's copy of the same record.
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(boxID, record);
}

} // namespace xtension
