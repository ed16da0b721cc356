/*
 * Fills one picture record by asking the host about a single box, and returns the picture file's
 * name separately. GetPictureInfo works outward from the box to the picture and then to its file,
 * and stops at the first stage that has nothing more to tell. Fields of later stages then keep
 * what the caller's record already held, so the caller must pass a record in a known state. The
 * smaller questions about groups, layers and profiles can also be asked on their own.
 */
#include "xtension/common/PictureInfo.h"

#include "xtension/common/PictureCodes.h"

#include <QSet>

#include <algorithm>

namespace xtension {

namespace {

constexpr qint64 kMasterSpreadKeyOffset = 1000;
constexpr std::int16_t kFirstPasteboardPage = 2001;
const QString kNoValue = QStringLiteral("-");

// A NUL-terminated name of a fixed buffer, read no further than the buffer.
QString bufferName(const std::uint16_t (&buffer)[XT_CM_PROFILE_NAME_CAPACITY])
{
    const auto end = std::find(std::begin(buffer), std::end(buffer), std::uint16_t(0));
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(buffer), qsizetype(end - std::begin(buffer)));
}

// Widened to 64 bits before subtracting, so far-apart edges cannot overflow. The difference is
// rounded once, not each edge: left 10 and right 110.5 give 100.5, stored as 101.
void setSize(picinfo& record, const xtfixedrect& bounds)
{
    record.pixelWidth = FixedToWholeNumber(qint64(bounds.right) - bounds.left);
    record.pixelHeight = FixedToWholeNumber(qint64(bounds.bottom) - bounds.top);
    record.pixelSizeKnown = true;
}

void setPageKey(const XTHost& host, picinfo& record, boxid box, std::int16_t masterSpreadNumber)
{
    // A master spread is keyed by its number less 1000, so spread 3 becomes -997 and cannot be
    // mistaken for a document page. The host is not asked for page data in this case.
    if (masterSpreadNumber != 0) {
        record.pageNumber = masterSpreadNumber - kMasterSpreadKeyOffset;
        record.onMasterPage = true;
        return;
    }
    record.onMasterPage = false;
    const std::optional<xtboxpagedata> page = host.boxPageData(box);
    // Without page data the page number and the pasteboard mark stay as they were.
    if (!page)
        return;
    // Numbers from 2001 up mean the pasteboard, where the page the box is attached to is recorded
    // instead: page 12 is stored as 12, but page 2001 as its attachedpage.
    record.onPasteboard = page->page >= kFirstPasteboardPage;
    record.pageNumber = record.onPasteboard ? page->attachedpage : page->page;
}

// Expects record.status to be set already, since the file size depends on it. Each answer the host
// does not give leaves its field alone, so one failure does not stop the others from being read.
HostFileName readFile(const XTHost& host, picinfo& record, XTPictureRef picture)
{
    HostFileName name;
    const HostFile file = host.pictureFile(picture);
    if (!file || !host.fileUsable(file.get()))
        return name;
    const std::optional<QString> hfsPath = host.fileHFSPath(file.get());
    name.hfsPath = hfsPath.value_or(QString());
    // Marks a file the host can use but gives no path for, as distinct from having no file at all.
    name.unreadable = !hfsPath;
    if (const std::optional<std::int64_t> seconds = host.pictureDate(picture))
        record.modificationDate = DateFromSeconds1904(*seconds);
    if (const std::optional<std::uint32_t> type = host.pictureFileType(picture)) {
        const PictureTypeFormat format = PictureFormatFromFileType(*type);
        record.format = format.format;
        record.isEPS = format.isEPS;
        record.isTIFF = format.isTIFF;
    }
    const std::optional<std::uint32_t> spaceCode = host.pictureColorSpace(picture);
    const std::optional<QString> space = spaceCode ? ColorSpaceFromCode(*spaceCode) : std::nullopt;
    // Covers both a missing code and an unlisted one; the colour space text is then left unchanged
    // and this flag says not to rely on it.
    record.colorSpaceKnown = space.has_value();
    if (space)
        record.colorSpace = *space;
    const double resolution = FixedToFloat64(host.pictureResolution(picture).value_or(0));
    // A resolution is recorded only for a known colour space; the fallback of 0 above also ends
    // here without being stored.
    if (resolution > 0 && record.colorSpaceKnown)
        record.resolution = float(resolution);
    // A missing file has no size to ask for, so the 0 set by GetPictureInfo stands.
    if (record.status != XT_PICTURE_MISSING)
        record.fileSize = host.fileSize(file.get()).value_or(0);
    return name;
}

} // namespace

HostFileName GetPictureInfo(
    const XTHost& host, picinfo& record, boxid box, std::int16_t masterSpreadNumber)
{
    // Reset first, so that an early return does not leave an earlier status or size in a reused
    // record.
    record.status = XT_PICTURE_OK;
    record.fileSize = 0;
    const std::optional<xtboxrec> boxRecord = host.boxRecord(box);
    setPageKey(host, record, box, masterSpreadNumber);
    if (const std::optional<QString> label = host.boxPageLabel(box))
        record.pageText = *label;
    const XTPictureRef picture = host.pictureOfBox(box);
    // No answer from the host counts as a picture in order.
    if (picture)
        record.status = host.pictureLinkStatus(picture).value_or(XT_PICTURE_OK);
    if (boxRecord) {
        record.suppressed = (boxRecord->flags & XT_BOXFLAG_SUPPRESS_PRINTOUT) != 0;
        // Kept in percent, as EffectiveResolution expects: a fixed-point 32768 is 0.5 and becomes
        // 50.
        record.scaleX = float(FixedToFloat64(boxRecord->scaleh) * 100);
        record.scaleY = float(FixedToFloat64(boxRecord->scalev) * 100);
        record.angle = float(FixedToFloat64(boxRecord->angle));
    }
    record.layer = GetLayerString(host, box, masterSpreadNumber != 0);
    record.colorProfile = GetColorProfileString(host, box);

    // Overrides the link status read above, as there is no file for a link to point to. The size
    // comes from the box record, and the file stage is skipped.
    if (IsNoDiskPicture(host, box)) {
        record.status = XT_PICTURE_NO_DISK_FILE;
        if (boxRecord)
            setSize(record, boxRecord->picbounds);
        return {};
    }
    // A picture still being imported tells its status only.
    if (!picture || host.pictureFlag(picture).value_or(true))
        return {};
    if (const std::optional<xtfixedrect> bounds = host.pictureBounds(picture))
        setSize(record, *bounds);
    return readFile(host, record, picture);
}

// Empty means all four edges at 0, not merely no area: bounds with each edge at 5 do not count as
// empty.
bool IsEmptyPictureBox(const xtboxrec& record)
{
    const xtfixedrect& b = record.picbounds;
    return b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0;
}

bool BoxIsShadowBox(const XTHost& host, boxid box)
{
    return host.isShadowBox(box);
}

bool IsBoxSelected(const XTHost& host, boxid box)
{
    const boxid current = host.currentBox();
    if (current == 0)
        return false;
    // For a group or a multiple selection the host's current box is the enclosing one, so a box
    // counts as selected when its outermost parent is that box.
    if (host.isGroup(current) || host.isMultipleSelection(current))
        return GetGroupParentBoxID(host, box) == current;
    return box == current;
}

// Climbs to the outermost group: box 7 in group 20 in group 31 gives 31, and a box in no group
// gives itself.
boxid GetGroupParentBoxID(const XTHost& host, boxid box)
{
    // Groups do not nest in a circle; a host that answers one still ends here.
    QSet<boxid> seen { box };
    // The seen set ends a circular answer: if 7 leads to 20 and 20 back to 7, the climb stops at
    // 20.
    for (boxid parent = host.groupParent(box); parent != 0 && !seen.contains(parent);
         parent = host.groupParent(box)) {
        seen.insert(parent);
        box = parent;
    }
    return box;
}

// "-" stands for a box on a master page, where layers are not asked for; "?" for a layer or layer
// name the host does not give.
QString GetLayerString(const XTHost& host, boxid box, bool onMasterPage)
{
    if (onMasterPage)
        return kNoValue;
    const std::optional<XTLayerID> layer = host.layerOfBox(box);
    const std::optional<QString> name
        = layer ? host.layerName(host.currentDocID(), *layer) : std::nullopt;
    return name.value_or(QStringLiteral("?"));
}

QString GetColorProfileString(const XTHost& host, boxid box)
{
    const std::optional<xtcmcolorinfo> info = host.colorInfo(box);
    if (!info)
        return kNoValue;
    QString profile;
    // When a second profile is in use, its name is shown with a trailing "+". If that name is
    // empty the result is "-", not the first profile's name.
    if (info->flags & XT_CM_USES_SECOND_PROFILE) {
        const QString second = bufferName(info->secondprofile);
        if (!second.isEmpty())
            profile = second + QLatin1Char('+');
    } else {
        profile = bufferName(info->profile);
    }
    return profile.isEmpty() ? kNoValue : profile;
}

bool IsNoDiskPicture(const XTHost& host, boxid box)
{
    // Asked first, so a box without a picture is answered without fetching a reference; a null
    // reference also gives false.
    if (!host.hasPicture(box))
        return false;
    const XTPictureRef picture = host.pictureOfBox(box);
    return picture && host.pictureSourceKind(picture) == XT_SOURCE_NO_DISK_FILE;
}

} // namespace xtension
