/*
 * Works out what a picture's file must be read for, reads it into a set of facts, and writes those
 * facts into a record. Reading never touches a record, so it can run on other threads while the
 * records are changed elsewhere. Applying has a fixed order: the TIFF and EPS values go in first
 * and the Spotlight fields after them, some replacing what is there and some only filling gaps. A
 * missing picture skips the Spotlight fields and gets unknown texts instead.
 */
#include "browser/files/PictureFileDetails.h"

#include "browser/core/PictureRecordTexts.h"
#include "browser/core/picinfo.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/imageio/TIFFHeader.h"
#include "platform/spotlight/MetadataBytes.h"
#include "platform/spotlight/MetadataValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QString kUnknownText = QStringLiteral("?");

// mid(1, 2) is the second and third characters, so "C:/a.tif" counts as POSIX while "Disk:a.tif"
// does not. Text too short for that simply fails to match.
bool isPOSIXLinkPath(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) || path.mid(1, 2) == QLatin1String(":/");
}

// Truncated toward zero, as an integer value of a number is.
std::optional<qint64> integerValue(const QVariant& value)
{
    const std::optional<double> number = spotlight::NumberValue(value);
    // The largest qint64 is not exact as a double and rounds up to 2^63, one more than the type
    // holds. The comparison is therefore >=, so that 2^63 itself is turned away before the cast.
    constexpr double limit = double(std::numeric_limits<qint64>::max());
    if (!number || std::abs(*number) >= limit)
        return std::nullopt;
    return qint64(*number);
}

// ReadPictureFileFacts fills the details only when width and height are both nonzero, so the size
// is marked known here without a further check.
void applyTIFFDetails(picinfo& record, const TIFFDetails& tiff)
{
    record.format = TIFFFormatText(record.format, tiff.compression);
    record.pixelWidth = tiff.width;
    record.pixelHeight = tiff.height;
    record.pixelSizeKnown = true;
}

void applyDefaultApplication(PictureDetails& details, const LSApplicationInfo& application)
{
    details.defaultAppPath = application.path;
    details.defaultAppName = application.displayName;
    details.defaultAppVersion = application.shortVersion;
    details.defaultAppKnown = true;
}

void applyMetadata(picinfo& record, const MetadataFields& fields, const MetadataSizeRules& rules)
{
    // A height without a width is ignored, and only a pair marks the size as known. With the rule
    // off, the size already in the record stays.
    if (rules.pixelSizeFromMetadata && fields.pixelWidth) {
        record.pixelWidth = *fields.pixelWidth;
        if (fields.pixelHeight) {
            record.pixelHeight = *fields.pixelHeight;
            record.pixelSizeKnown = true;
        }
    }
    // The profile name is taken only for a record already marked as having an embedded profile.
    if (record.profileEmbedded && fields.profileName)
        record.colorProfile = *fields.profileName;
    // The kind only fills a gap: a format set earlier, such as "TIFF LZW", is more exact and
    // stays.
    if (fields.kind && record.format.isEmpty())
        record.format = *fields.kind;
}

// A field the item lacks leaves the text already in the details as it is, rather than clearing it.
void applyMetadataTexts(PictureDetails& details, const MetadataFields& fields)
{
    const auto set = [](QString& text, const std::optional<QString>& value) {
        if (value)
            text = *value;
    };
    set(details.finderComment, fields.finderComment);
    set(details.cameraModel, fields.cameraModel);
    set(details.focalLengthText, fields.focalLengthText);
    set(details.isoSpeedText, fields.isoSpeedText);
    set(details.exposureText, fields.exposureText);
    set(details.fileKind, fields.kind);
    if (fields.label) {
        details.finderLabel = *fields.label;
        details.finderLabelText = FinderLabelText(*fields.label);
    }
}

} // namespace

MetadataFields MetadataFieldsOf(const MDItemRef& item)
{
    const auto attribute = [&item](const QString& name) { return MDItemCopyAttribute(item, name); };
    MetadataFields fields;
    fields.pixelWidth = integerValue(attribute(kMDItemPixelWidth));
    fields.pixelHeight = integerValue(attribute(kMDItemPixelHeight));
    fields.profileName = spotlight::TextValue(attribute(kMDItemProfileName));
    fields.finderComment = spotlight::TextValue(attribute(kMDItemFinderComment));
    fields.cameraModel = spotlight::TextValue(attribute(kMDItemAcquisitionModel));
    if (const auto focalLength = integerValue(attribute(kMDItemFocalLength)))
        fields.focalLengthText = FocalLengthText(*focalLength);
    if (const auto speed = integerValue(attribute(kMDItemISOSpeed)))
        fields.isoSpeedText = ISOSpeedText(*speed);
    if (const auto exposure = spotlight::NumberValue(attribute(kMDItemExposureTimeSeconds)))
        fields.exposureText = ExposureTimeText(*exposure);
    fields.kind = spotlight::TextValue(attribute(kMDItemKind));
    fields.label = integerValue(attribute(kMDItemFSLabel));
    return fields;
}

PicturePaths PicturePathsFromLinkPath(const QString& linkPath)
{
    PicturePaths paths;
    if (isPOSIXLinkPath(linkPath)) {
        paths.posixPath = linkPath;
        paths.hfsPath = HFSPathFromPOSIXPath(linkPath).value_or(QString());
    } else if (linkPath.contains(QLatin1Char(':'))) {
        paths.hfsPath = linkPath;
        paths.posixPath = POSIXPathFromHFSPath(linkPath).value_or(QString());
    } else {
        // A "/" in an HFS name is a ":" in the POSIX one.
        paths.hfsPath = linkPath;
        // The slashes are swapped before the name is taken, so that it is not cut at one:
        // "Q1/Q2.tif" gives "Q1:Q2.tif".
        paths.name = PictureNameFromPosixPath(QString(linkPath).replace('/', ':'));
        return paths;
    }
    paths.name = PictureNameFromPosixPath(paths.posixPath);
    return paths;
}

size_t qHash(const PictureFileRequest& request, size_t seed)
{
    // These are the four fields the defaulted operator== compares, so equal requests hash alike.
    // One file asked for with different flags makes different requests.
    return qHashMulti(
        seed, request.posixPath, request.tiffHeader, request.epsComments, request.metadata);
}

PictureFileRequest PictureFileRequestFor(const QString& posixPath, qint64 status, bool hasDiskFile,
    bool isEPS, bool isTIFF, const PictureFileOptions& options, const PictureStatusProfile& profile)
{
    // Only a leading "/" passes. A drive-letter path such as "C:/a.tif" is POSIX to
    // PicturePathsFromLinkPath but gets the empty request here, for which readsNothing() is true.
    if (status == profile.missing || !posixPath.startsWith(QLatin1Char('/')))
        return {};
    PictureFileRequest request;
    request.posixPath = posixPath;
    request.tiffHeader = options.readTIFFDetails && isTIFF && hasDiskFile;
    request.epsComments = options.readEPSComments && isEPS && hasDiskFile;
    // Unlike the two flags above, this does not depend on hasDiskFile.
    request.metadata = true;
    return request;
}

PictureFileRequest PictureFileRequestFor(
    const picinfo& record, const PictureFileOptions& options, const PictureStatusProfile& profile)
{
    return PictureFileRequestFor(record.posixPath, record.status, record.hasDiskFile != 0,
        record.isEPS, record.isTIFF, options, profile);
}

PictureFileFacts ReadPictureFileFacts(
    const PictureFileRequest& request, launchservices::DefaultApplicationCache& applications)
{
    PictureFileFacts facts;
    if (!request.posixPath.startsWith(QLatin1Char('/')))
        return facts;
    if (request.tiffHeader) {
        const std::optional<imageio::TIFFHeader> header
            = imageio::ReadTIFFHeader(request.posixPath);
        // A header with a missing or zero side gives no details at all, so the record keeps its
        // own format and size. A header without a compression counts as uncompressed, which makes
        // TIFFFormatText return the format unchanged.
        if (header && header->width && header->height) {
            facts.tiff = TIFFDetails { header->compression.value_or(imageio::kTIFFCompressionNone),
                qint64(*header->width), qint64(*header->height) };
        }
    }
    if (request.epsComments) {
        // Copies of the facts share this one constant object instead of copying its lists.
        if (std::optional<EPSComments> eps = ReadEPSComments(request.posixPath))
            facts.eps = std::make_shared<const EPSComments>(std::move(*eps));
    }
    if (request.metadata) {
        // One look at the file serves its type, its kind, its application and its metadata.
        const spotlight::MetadataFile file(request.posixPath);
        const QString contentType = ContentTypeOf(file);
        facts.metadata = MDItemCreate(file, contentType);
        facts.metadataFields = MetadataFieldsOf(facts.metadata);
        facts.defaultApplication = applications.defaultApplicationForContentType(contentType);
    }
    return facts;
}

void ApplyPictureFileFacts(picinfo& record, const PictureFileFacts& facts,
    const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules)
{
    ApplyPictureFileFactsBesideDetails(record, facts, profile, sizeRules);
    ApplyPictureFileFactsToDetails(record.details.edit(), facts, record.status == profile.missing);
}

void ApplyPictureFileFactsBesideDetails(picinfo& record, const PictureFileFacts& facts,
    const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules)
{
    if (facts.tiff)
        applyTIFFDetails(record, *facts.tiff);
    if (facts.eps)
        ApplyEPSCommentsBesideLists(record, *facts.eps);
    // PictureFileRequestFor asks for nothing when the status is missing, so the facts are empty
    // for such a record and its unknown size has to be written here.
    if (record.status == profile.missing) {
        if (sizeRules.missingSizeUnknown) {
            record.pixelWidth = -1;
            record.pixelHeight = -1;
            record.dimensionsText = kUnknownText;
        }
    } else if (facts.metadataFields) {
        // The converted fields are preferred to the item, and for answers from PictureFileReader
        // they are the only source, as it drops the item. The item is converted below only for
        // facts that come without them.
        applyMetadata(record, *facts.metadataFields, sizeRules);
    } else if (facts.metadata) {
        applyMetadata(record, MetadataFieldsOf(facts.metadata), sizeRules);
    }
}

void ApplyPictureFileFactsToDetails(
    PictureDetails& details, const PictureFileFacts& facts, bool missing)
{
    if (missing) {
        details.defaultAppName = kUnknownText;
        details.defaultAppVersion = kUnknownText;
    } else if (facts.defaultApplication) {
        applyDefaultApplication(details, *facts.defaultApplication);
    }
    if (facts.eps)
        ApplyEPSLists(details, *facts.eps);
    // Spotlight texts are held back for a missing picture; the application texts and any EPS lists
    // are already in by now.
    if (missing)
        return;
    if (facts.metadataFields)
        applyMetadataTexts(details, *facts.metadataFields);
    else if (facts.metadata)
        applyMetadataTexts(details, MetadataFieldsOf(facts.metadata));
}

// The read function captures this to reach applications_, so the reader must stay at the address
// where it was built. The second function tells reader_ which requests have nothing to read.
PictureFileReader::PictureFileReader()
    : reader_(
        [this](const PictureFileRequest& request) {
            PictureFileFacts facts = ReadPictureFileFacts(request, applications_);
            // The item goes only once its fields are there; without them it would be the sole
            // source left for applying the metadata.
            if (facts.metadataFields)
                facts.metadata = nullptr;
            return facts;
        },
        [](const PictureFileRequest& request) { return request.readsNothing(); })
{
}
