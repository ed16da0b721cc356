/*
 * Builds picture records in two stages: the links answer becomes one LinkFields per distinct link,
 * then each graphic's values are joined with its page and its link's fields. The picture file is
 * read once per link and its facts are laid over every record that uses it. The order matters:
 * translations and file options come before link fields, a record is filled before its file is
 * applied, and a link's facts are taken before its details are worked out.
 */
#include "indesign/common/RecordMaking.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DateTexts.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureRecordTexts.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/Globals.h"

#include <utility>

namespace indesign {

Translations translationsOf(const std::function<std::optional<QString>(const QString& key)>& answer)
{
    std::array<QString, kTranslatedKeys.size()> texts;
    // The positions tie this loop to the assignments below: texts[3] is the answer for the fourth
    // key, or "RGB" without one. Reordering kTranslatedKeys means changing the indexes here too.
    // Only a missing answer falls back to English; an empty one is kept.
    for (std::size_t i = 0; i < kTranslatedKeys.size(); ++i)
        texts[i] = answer(QLatin1String(kTranslatedKeys[i].key))
                       .value_or(QString::fromLatin1(kTranslatedKeys[i].english));
    Translations translations;
    translations.embedded = texts[0];
    translations.none = texts[1];
    translations.useDocumentDefault = texts[2];
    translations.rgb = texts[3];
    translations.cmyk = texts[4];
    translations.types.eps = texts[5];
    translations.types.tiff = texts[6];
    return translations;
}

DocumentAnswers::DocumentAnswers(std::optional<qint64> onePicture)
    : pages(G_PAGEINFOREC, G_SPREADINFOREC, G_MASTERSPREADINFOREC, onePicture)
{
}

void DocumentAnswers::addLinks(LinksAnswer linksAnswer, qsizetype count, const LinkReading& reading,
    Translations translations, const PictureFileOptions& fileOptions, ValueTexts& valueTexts)
{
    readLinks(std::move(linksAnswer), count, reading);
    addLinkFields(std::move(translations), fileOptions, valueTexts);
}

void DocumentAnswers::readLinks(
    LinksAnswer linksAnswer, std::optional<qsizetype> count, const LinkReading& reading)
{
    // The answer goes once read: the links' fields need the room.
    links = BulkLinks(std::exchange(linksAnswer, {}), count, dates, reading);
}

void DocumentAnswers::addLinkFields(
    Translations translations, const PictureFileOptions& fileOptions, ValueTexts& valueTexts)
{
    // Stored before the loop, because linkFieldsOf reads the type names from texts and the file
    // options from options.
    texts = std::move(translations);
    options = fileOptions;
    // The links go once their fields are worked out.
    const std::vector<LinkData> distinct = links.takeDistinct();
    linkFields.reserve(distinct.size());
    // Appends in the order of the distinct links, so a link's index also finds its fields,
    // provided linkFields was empty before.
    for (const LinkData& link : distinct)
        linkFields.push_back(linkFieldsOf(link, valueTexts));
}

// Needs texts and options already set, so a link outside the bulk answer can be worked out only
// after addLinkFields.
LinkFields DocumentAnswers::linkFieldsOf(const LinkData& link, ValueTexts& valueTexts) const
{
    LinkFields fields;
    fields.paths = link.location.paths;
    fields.status = link.status.code;
    fields.statusText = link.status.text;
    fields.hasDiskFile = PictureStatusHasDiskFile(link.status.code, gPictureStatusProfile);
    const bool onDisk = fields.hasDiskFile != 0;
    // The volume and folder prepared with the location hold only while the file is on disk; for
    // any other status both are worked out again from the HFS path.
    fields.volume = onDisk ? link.location.volume : VolumeFromHFSPath(fields.paths.hfsPath, false);
    fields.folder = onDisk ? link.location.folder : FolderFromHFSPath(fields.paths.hfsPath, false);
    fields.size = link.size;
    fields.sizeText = valueTexts.fileSize(link.size);
    fields.format = PictureFormatFromTypeName(link.typeName, fields.paths.posixPath, texts.types);
    fields.date = link.date ? link.date->date : DistantPast();
    fields.dateText = link.date ? link.date->text : kNoValue;
    // Built once here, so that prefetchFiles and takeLinkFile later hand the reader the same
    // request.
    fields.fileRequest = PictureFileRequestFor(fields.paths.posixPath, fields.status, onDisk,
        fields.format.isEPS, fields.format.isTIFF, options, gPictureStatusProfile);
    return fields;
}

GraphicValues graphicValuesOf(
    const GraphicAnswer& graphic, const QStringList& colorSpaces, GraphicRequests& requests)
{
    GraphicValues values;
    values.id = graphic.id;
    const BulkItem<QString> bulkSpace = colorSpaceOf(graphic, colorSpaces);
    values.colorSpace = bulkSpace ? *bulkSpace : requests.colorSpace();
    values.layer = requests.layer();
    values.profile = requests.profile();
    // Tests whether the bulk item is there, not its value: a bulk resolution of 0 counts as an
    // answer and saves the request to InDesign.
    const auto bulkOrAsked = [](const BulkItem<float>& item, auto ask) {
        return item ? std::optional<double>(*item) : ask();
    };
    values.resolution = bulkOrAsked(graphic.resolution, [&] { return requests.resolution(); });
    values.effectiveResolution
        = bulkOrAsked(graphic.effectiveResolution, [&] { return requests.effectiveResolution(); });
    values.angle = graphic.angle;
    values.scaleX = graphic.scaleX;
    values.scaleY = graphic.scaleY;
    values.suppressed = graphic.suppressed;
    return values;
}

void fillRecord(picinfo& record, const GraphicValues& graphic, const LinkFields& link,
    const DocumentAnswers& answers, const RecordProfile& profile, ValueTexts& valueTexts)
{
    const Translations& texts = answers.texts;
    // Has to come first, as it clears fields such as the page number and page text that are set
    // just below.
    resetRecord(record, profile.unreadMetadataText);
    record.pictureID = graphic.id;
    const PageKey page = answers.pages.pageKeyForGraphic(graphic.id);
    record.pageNumber = page.pageNumber;
    record.pageText = page.pageText;
    record.onPasteboard = page.onPasteboard;
    record.onMasterPage = page.onMasterPage;

    record.posixPath = link.paths.posixPath;
    record.hfsPath = link.paths.hfsPath;
    record.name = link.paths.name;
    record.status = link.status;
    record.statusText = link.statusText;
    record.hasDiskFile = link.hasDiskFile;
    record.volume = link.volume;
    record.folder = link.folder;
    record.fileSize = link.size;
    record.fileSizeText = link.sizeText;

    // Set ahead of the profile, since shownProfile decides from colorSpace and colorSpaceKnown. A
    // missing space shows "-" but stays marked as not known.
    record.colorSpace = graphic.colorSpace ? colorSpaceName(*graphic.colorSpace) : kNoValue;
    record.colorSpaceKnown = graphic.colorSpace.has_value();

    record.format = link.format.format;
    record.isEPS = link.format.isEPS;
    record.isTIFF = link.format.isTIFF;

    record.layer = graphic.layer.value_or(QString());
    record.colorProfile
        = graphic.profile ? shownProfile(*graphic.profile, record, texts) : kNoValue;
    // Compares InDesign's own answer, not the text shown for it; without an answer the comparison
    // is false.
    record.profileEmbedded = graphic.profile == texts.embedded;

    setResolution(record.resolution, record.resolutionText, graphic.resolution, valueTexts,
        profile.showsZeroResolution);
    setResolution(record.effectiveResolution, record.effectiveResolutionText,
        graphic.effectiveResolution, valueTexts, profile.showsZeroResolution);

    record.angle = graphic.angle;
    record.angleText = valueTexts.angle(record.angle);
    record.scaleX = graphic.scaleX;
    record.scaleY = graphic.scaleY;
    record.scalingText = valueTexts.scaling(record.scaleX, record.scaleY);

    record.suppressed = graphic.suppressed;
    record.printStatusText
        = record.suppressed ? QStringLiteral("✖ Suppress") : QStringLiteral("✔ Print");

    record.modificationDate = link.date;
    record.modificationDateText = link.dateText;
}

std::optional<QString> startScan()
{
    // Raised before the wait below, so that the running creation is already told to stop when this
    // thread starts waiting for it. It stays raised when there is no InDesign and nothing is
    // returned.
    gThumbCreationCanceled = true;
    if (!gInDesignAppPath || gInDesignAppPath->isEmpty())
        return std::nullopt;
    InstalledBrowserActions().thumbnails.waitForThumbnailCreationToStop();
    return *gInDesignAppPath;
}

PictureFileOptions scanFileOptions()
{
    return { Globals::preferenceValue(QStringLiteral("readAdditionalTIFFInfo")).toBool(),
        Globals::preferenceValue(QStringLiteral("readAdditionalEPSInfo")).toBool() };
}

void prefetchFiles(PictureFileReader& reader, const std::vector<LinkFields>& links)
{
    std::vector<PictureFileRequest> requests;
    requests.reserve(links.size());
    for (const LinkFields& link : links)
        requests.push_back(link.fileRequest);
    reader.prefetch(requests);
}

void readFileDetails(
    picinfo& record, PictureFileReader& reader, LinkFields& link, const RecordProfile& profile)
{
    readLinkFile(reader, link, profile);
    applyLinkFile(record, link);
}

void readLinkFile(PictureFileReader& reader, LinkFields& link, const RecordProfile& profile)
{
    // A set pointer marks the link as read, so the second and later graphics of one link skip both
    // the reading and the working out.
    if (link.facts)
        return;
    takeLinkFile(reader, link);
    workOutLinkDetails(link, profile);
}

void takeLinkFile(PictureFileReader& reader, LinkFields& link)
{
    // Only a pointer is kept: the reader has to outlive the link's use of it and leave these facts
    // in place.
    link.facts = &reader.facts(link.fileRequest);
}

void workOutLinkDetails(LinkFields& link, const RecordProfile& profile)
{
    // A scratch record goes through the same reset as the real ones, which gives the details they
    // start from. The profile must be the one fillRecord used, or the unread texts differ and the
    // comparison in applyLinkFile fails. Needs link.facts to be set.
    picinfo setBack;
    resetRecord(setBack, profile.unreadMetadataText);
    link.setBackDetails = setBack.details;
    // Both handles start from the same details; the edit below is meant for fileDetails alone,
    // while setBackDetails stays as the value to compare with.
    link.fileDetails = setBack.details;
    ApplyPictureFileFactsToDetails(
        link.fileDetails.edit(), *link.facts, link.status == gPictureStatusProfile.missing);
}

void applyLinkFile(picinfo& record, const LinkFields& link)
{
    ApplyPictureFileFactsBesideDetails(record, *link.facts, gPictureStatusProfile);
    // A record still holding the plain reset details takes the link's finished block, with no work
    // of its own. One that differs, for example by a detail the reset leaves alone, has the facts
    // applied to its own details so that nothing it kept is lost.
    if (record.details == link.setBackDetails)
        record.details = link.fileDetails;
    else
        ApplyPictureFileFactsToDetails(
            record.details.edit(), *link.facts, record.status == gPictureStatusProfile.missing);
}

} // namespace indesign
