/*
 * Sets a picture record back to a neutral state and turns raw values from InDesign into the texts
 * it shows. Callers reset the record first and then write over it, since the reset would wipe what
 * was filled earlier. ValueTexts formats each distinct value once, and records whose reset details
 * are equal share one block of them instead of each holding its own.
 */
#include "indesign/common/RecordFilling.h"

#include "browser/core/FileSizeText.h"
#include "browser/core/LocalizedNumber.h"
#include "browser/core/PictureRecordTexts.h"

#include <utility>

namespace indesign {

namespace {

// Runs make only when the key is new. The reference points into the hash, and a later insert may
// move its entries, so callers copy the text before asking the same hash for another value.
template <typename Key, typename Make>
const QString& memo(QHash<Key, QString>& texts, Key key, Make make)
{
    auto found = texts.constFind(key);
    if (found == texts.constEnd())
        found = texts.insert(key, make());
    return *found;
}

void resetDetails(PictureDetails& details, const QString& unreadMetadataText)
{
    for (bool* flag : { &details.defaultAppKnown, &details.epsFontsRead,
             &details.epsCustomColorsRead, &details.epsSubsetFontsRead })
        *flag = false;
    for (qint64* number : { &details.finderLabel, &details.epsFontCount,
             &details.epsCustomColorCount, &details.epsSubsetFontCount })
        *number = 0;
    details.defaultAppPath.clear();
    details.defaultAppName = kNoValue;
    details.defaultAppVersion = kNoValue;
    for (QString* text : { &details.finderComment, &details.cameraModel, &details.focalLengthText,
             &details.isoSpeedText, &details.exposureText, &details.fileKind,
             &details.finderLabelText })
        *text = unreadMetadataText;
}

} // namespace

QString colorSpaceName(QString name)
{
    // The tests run one after the other on the same name, so a name with both phrases ends as
    // "B&W", which no longer contains "Indexed".
    if (name.contains(QLatin1String("Black and White")))
        name = QStringLiteral("B&W");
    if (name.contains(QLatin1String("Indexed")))
        name = QStringLiteral("Indexed");
    return name;
}

QString shownProfile(const QString& profile, const picinfo& record, const Translations& texts)
{
    // Reads the record's colour space, so that has to be filled before the profile is. With "Use
    // Document Default" and RGB the result is "Document RGB"; with a space that is neither RGB nor
    // CMYK the profile's own text stays.
    if (record.colorSpaceKnown && (profile == texts.useDocumentDefault || profile == texts.none)) {
        if (record.colorSpace == texts.rgb)
            return QStringLiteral("Document RGB");
        if (record.colorSpace == texts.cmyk)
            return QStringLiteral("Document CMYK");
    }
    return profile;
}

LinkLocation linkLocation(const QString& linkPath)
{
    PicturePaths paths = PicturePathsFromLinkPath(linkPath);
    QString volume = VolumeFromHFSPath(paths.hfsPath, true);
    QString folder = FolderFromHFSPath(paths.hfsPath, true);
    return { std::move(paths), std::move(volume), std::move(folder) };
}

const QString& ValueTexts::resolution(float value)
{
    return memo(resolutions_, value, [value] { return ResolutionText(value); });
}

const QString& ValueTexts::reportedResolution(float value)
{
    // Kept apart from resolutions_ because the key 0 has a different text in each: "0 dpi" here,
    // "-" there.
    return memo(reportedResolutions_, value, [value] {
        return value == 0 ? LocalizedDecimalText(0, 0) + QStringLiteral(" dpi")
                          : ResolutionText(value);
    });
}

const QString& ValueTexts::angle(float value)
{
    return memo(angles_, value, [value] { return AngleText(value); });
}

const QString& ValueTexts::scaling(float x, float y)
{
    return memo(scalings_, std::pair(x, y), [x, y] { return ScalingText(x, y); });
}

const QString& ValueTexts::fileSize(qint64 size)
{
    return memo(fileSizes_, size,
        [size] { return size == 0 ? kNoValue : FileSizeText(size, FileSizeStyle::Localized); });
}

void setResolution(float& value, QString& text, std::optional<double> answer,
    ValueTexts& valueTexts, bool showsZero)
{
    value = answer ? float(*answer) : 0;
    // A missing answer also leaves value at 0, so the answer itself is tested: with showsZero a
    // reported 0 reads "0 dpi", while no answer still reads "-".
    text
        = answer && showsZero ? valueTexts.reportedResolution(value) : valueTexts.resolution(value);
}

void resetRecord(picinfo& record, const QString& unreadMetadataText)
{
    for (bool* flag : { &record.selected, &record.onMasterPage, &record.onPasteboard, &record.isEPS,
             &record.isTIFF, &record.pixelSizeKnown, &record.epsImageDataRead })
        *flag = false;
    for (qint64* number :
        { &record.pageNumber, &record.pixelWidth, &record.pixelHeight, &record.thumbnailState })
        *number = 0;
    for (QString* text : { &record.pageText, &record.thumbnailFile })
        text->clear();
    record.dimensionsText = kNoValue;
    // Works on a copy, so other records sharing the block are not changed. Details that
    // resetDetails does not name keep the values this record had.
    PictureDetails details = *record.details;
    resetDetails(details, unreadMetadataText);
    // Records set back from the zero-filled one, as a scan's are, share one block: each
    // thread keeps the last it made.
    thread_local SharedPictureDetails last;
    // Compared by content: a run of records with equal details gets the same block, and only a
    // differing one makes a new block. The old handle is dropped before the edit, so the new
    // details are not written through a handle earlier records share.
    if (*last != details) {
        last = {};
        last.edit() = std::move(details);
    }
    record.details = last;
}

} // namespace indesign
