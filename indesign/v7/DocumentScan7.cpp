#include "indesign/v7/DocumentScan7.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/FileSizeText.h"
#include "browser/core/LocalizedNumber.h"
#include "browser/core/PageLookup.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureRecordTexts.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "platform/appkit/AlertService.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kNoValue = QStringLiteral("-");
const QString kPictureIDKey = QStringLiteral("thePictureID");
const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");

// One list of an answer; missing when absent or empty.
using Column = std::optional<QVariantList>;

Column columnOf(const QVariantList& lists, qsizetype index)
{
    const QVariantList column = lists.value(index).toList();
    return column.isEmpty() ? Column() : Column(column);
}

// Nothing when the list is missing or does not reach the position.
const QVariant* itemAt(const Column& column, qsizetype position)
{
    if (!column || position < 0 || position >= column->size())
        return nullptr;
    return &column->at(position);
}

// The item, or an invalid value when there is none.
const QVariant& valueAt(const Column& column, qsizetype position)
{
    static const QVariant none;
    const QVariant* item = itemAt(column, position);
    return item ? *item : none;
}

bool isNothing(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

std::optional<QString> textOf(const QVariant& value)
{
    const QString text = isNothing(value) ? QString() : value.toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<qint64> integerOf(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok && !isNothing(value) ? std::optional(number) : std::nullopt;
}

std::optional<double> realOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !isNothing(value) && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// A resolution answer: a list whose first item is the number, or the number itself.
std::optional<double> firstRealOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList items = value.toList();
        return items.isEmpty() ? std::nullopt : realOf(items.first());
    }
    return realOf(value);
}

bool isTrue(const QVariant* item)
{
    return item && !isNothing(*item) && item->toBool();
}

// Day, month, year, hour, minute and second in local time; nothing unless they are six
// whole numbers that make a real date and time.
std::optional<QDateTime> composedDate(const QVariantList& parts)
{
    constexpr qint64 limit = 1'000'000;
    if (parts.size() != 6)
        return std::nullopt;
    std::array<int, 6> numbers {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<qint64> number = integerOf(parts.at(i));
        if (!number || std::abs(*number) > limit)
            return std::nullopt;
        numbers[std::size_t(i)] = int(*number);
    }
    const QDate date(numbers[2], numbers[1], numbers[0]);
    const QTime time(numbers[3], numbers[4], numbers[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// Medium date style: the locale's long date without the weekday, with short month names.
QString mediumDateFormat(const QLocale& locale)
{
    static const QRegularExpression weekday(QStringLiteral("dddd[,.]?\\s*|[,\\s]*dddd"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return format.trimmed();
}

struct ShownDate {
    QDateTime date;
    QString text; // medium date and short time; "?" when the date cannot be written
};

// The link dates of one scan with their texts. The locale's format is worked out once, and
// each distinct date text of the bulk answer is read once: many graphics share a file.
class LinkDates {
public:
    LinkDates()
        : format_(
            mediumDateFormat(locale_) + QLatin1Char(' ') + locale_.timeFormat(QLocale::ShortFormat))
    {
    }

    // "day:month:year:hour:minute:second".
    std::optional<ShownDate> fromText(const QVariant& value)
    {
        const std::optional<QString> text = textOf(value);
        if (!text)
            return std::nullopt;
        const auto found = byText_.constFind(*text);
        if (found != byText_.constEnd())
            return *found;
        QVariantList parts;
        for (const QString& part : text->split(QLatin1Char(':')))
            parts.append(part.trimmed());
        return *byText_.insert(*text, fromParts(parts));
    }

    std::optional<ShownDate> fromParts(const QVariantList& parts) const
    {
        const std::optional<QDateTime> date = composedDate(parts);
        if (!date)
            return std::nullopt;
        const QString text = locale_.toString(*date, format_);
        return ShownDate { *date, text.isEmpty() ? QStringLiteral("?") : text };
    }

private:
    const QLocale locale_;
    const QString format_;
    QHash<QString, std::optional<ShownDate>> byText_;
};

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QString colorSpaceName(QString name)
{
    if (name.contains(QLatin1String("Black and White")))
        name = QStringLiteral("B&W");
    if (name.contains(QLatin1String("Indexed")))
        name = QStringLiteral("Indexed");
    return name;
}

int redrawStep(qsizetype position)
{
    return position <= 9 ? 9 : position <= 50 ? 50 : 80;
}

struct GraphicColumns {
    Column colorSpaces;
    Column resolutions;
    Column effectiveResolutions;
    Column ids;
    Column angles;
    Column scalesX;
    Column scalesY;
    Column nonPrinting;
    Column frameNonPrinting;
};

struct LinkColumns {
    Column paths;
    Column statuses;
    Column sizes;
    Column typeNames;
    Column dates;
};

GraphicColumns graphicColumnsOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
    return { columnOf(lists, 0), columnOf(lists, 1), columnOf(lists, 2), columnOf(lists, 3),
        columnOf(lists, 4), columnOf(lists, 5), columnOf(lists, 6), columnOf(lists, 7),
        columnOf(lists, 8) };
}

LinkColumns linkColumnsOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
    return { columnOf(lists, 0), columnOf(lists, 1), columnOf(lists, 2), columnOf(lists, 3),
        columnOf(lists, 4) };
}

// A per-picture answer used as the one item of a list.
Column oneItemColumn(const QVariant& answer)
{
    if (isNothing(answer)
        || (answer.typeId() == QMetaType::QVariantList && answer.toList().isEmpty()))
        return std::nullopt;
    return QVariantList { answer };
}

// Where a link's file is, with the volume and folder shown while the file is on disk.
struct LinkLocation {
    PicturePaths paths;
    QString volume;
    QString folder;
};

LinkLocation linkLocation(const QString& linkPath)
{
    PicturePaths paths = PicturePathsFromLinkPath(linkPath);
    QString volume = VolumeFromHFSPath(paths.hfsPath, true);
    QString folder = FolderFromHFSPath(paths.hfsPath, true);
    return { std::move(paths), std::move(volume), std::move(folder) };
}

struct LinkData {
    LinkLocation location;
    qint64 status = 0;
    qint64 size = 0;
    std::optional<QString> typeName;
    std::optional<ShownDate> date;
};

// The links of the bulk answer by position; nothing where a position cannot be used: every
// list must reach it, and it must name a path and a status. Many graphics may place one
// file, so each distinct path is converted once.
std::vector<std::optional<LinkData>> bulkLinks(
    const QVariant& answer, qsizetype count, LinkDates& dates)
{
    const LinkColumns links = linkColumnsOf(answer);
    std::vector<std::optional<LinkData>> result(static_cast<std::size_t>(count));
    QHash<QString, LinkLocation> locations;
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant* path = itemAt(links.paths, i);
        const QVariant* status = itemAt(links.statuses, i);
        const QVariant* size = itemAt(links.sizes, i);
        const QVariant* typeName = itemAt(links.typeNames, i);
        const QVariant* date = itemAt(links.dates, i);
        if (!path || !status || !size || !typeName || !date || isNothing(*path))
            continue;
        const std::optional<qint64> code = integerOf(*status);
        if (!code)
            continue;
        const QString linkPath = path->toString();
        auto location = locations.constFind(linkPath);
        if (location == locations.constEnd())
            location = locations.insert(linkPath, linkLocation(linkPath));
        result[std::size_t(i)]
            = LinkData { *location, *code, std::max<qint64>(integerOf(*size).value_or(0), 0),
                  textOf(*typeName), dates.fromText(*date) };
    }
    return result;
}

struct Translations {
    QString embedded;
    QString none;
    QString useDocumentDefault;
    QString rgb;
    QString cmyk;
    LinkTypeNames types;
};

QString shownProfile(const QString& profile, const picinfo& record, const Translations& texts)
{
    if (record.colorSpaceKnown && (profile == texts.useDocumentDefault || profile == texts.none)) {
        if (record.colorSpace == texts.rgb)
            return QStringLiteral("Document RGB");
        if (record.colorSpace == texts.cmyk)
            return QStringLiteral("Document CMYK");
    }
    return profile;
}

// Display texts of the values a document's graphics share, each made once: formatting
// numbers for the locale is slow next to everything else a record needs.
class ValueTexts {
public:
    const QString& resolution(float value)
    {
        return memo(resolutions_, value, [value] { return ResolutionText(value); });
    }
    const QString& angle(float value)
    {
        return memo(angles_, value,
            [value] { return LocalizedDecimalText(value, 1) + QStringLiteral("°"); });
    }
    QString scaling(float x, float y)
    {
        return x == y ? percent(x) : percent(x) + QStringLiteral("\u2009×\u2009") + percent(y);
    }
    const QString& fileSize(qint64 size)
    {
        return memo(fileSizes_, size,
            [size] { return size == 0 ? kNoValue : FileSizeText(size, FileSizeStyle::Localized); });
    }

private:
    const QString& percent(float value)
    {
        return memo(percents_, value,
            [value] { return LocalizedDecimalText(value, 1) + QLatin1Char('%'); });
    }
    template <typename Key, typename Make>
    static const QString& memo(QHash<Key, QString>& texts, Key key, Make make)
    {
        auto found = texts.constFind(key);
        if (found == texts.constEnd())
            found = texts.insert(key, make());
        return *found;
    }

    QHash<float, QString> resolutions_;
    QHash<float, QString> angles_;
    QHash<float, QString> percents_;
    QHash<qint64, QString> fileSizes_;
};

void setResolution(
    float& value, QString& text, std::optional<double> answer, ValueTexts& valueTexts)
{
    value = answer ? float(*answer) : 0;
    text = valueTexts.resolution(value);
}

void resetRecord(picinfo& record)
{
    for (bool* flag : { &record.selected, &record.onMasterPage, &record.onPasteboard, &record.isEPS,
             &record.isTIFF, &record.defaultAppKnown, &record.pixelSizeKnown, &record.epsFontsRead,
             &record.epsCustomColorsRead, &record.epsSubsetFontsRead, &record.epsImageDataRead })
        *flag = false;
    for (qint64* number : { &record.pageNumber, &record.pixelWidth, &record.pixelHeight,
             &record.finderLabel, &record.thumbnailState, &record.epsFontCount,
             &record.epsCustomColorCount, &record.epsSubsetFontCount })
        *number = 0;
    for (QString* text : { &record.pageText, &record.defaultAppPath, &record.thumbnailFile })
        text->clear();
    for (QString* text :
        { &record.defaultAppName, &record.defaultAppVersion, &record.dimensionsText,
            &record.finderComment, &record.cameraModel, &record.focalLengthText,
            &record.isoSpeedText, &record.exposureText, &record.fileKind, &record.finderLabelText })
        *text = kNoValue;
}

// Everything InDesign gives for the graphics of one scan.
struct ScanAnswers {
    ScanAnswers()
        : pages(G_PAGEINFOREC, G_SPREADINFOREC, G_MASTERSPREADINFOREC)
    {
    }

    GraphicColumns graphics;
    LinkDates dates;
    std::vector<std::optional<LinkData>> links; // by position of the bulk answer
    Translations texts;
    PictureFileOptions options;
    PageLookup pages;
};

// The scan's requests to the script object, all with the one argument dictionary.
class HostRequests {
public:
    HostRequests(InDesignScript& script, QVariantMap& arguments)
        : script_(script)
        , arguments_(arguments)
    {
    }

    // The resolutions of the first graphic, asked for it alone.
    void askResolutions(GraphicColumns& columns);
    Translations translations();
    // What the host gives for the graphic at the position.
    void fillRecord(picinfo& record, qsizetype position, const ScanAnswers& answers);

private:
    LinkData askLinkData(const LinkDates& dates);
    void setPictureID(qint64 id) { arguments_.insert(kPictureIDKey, id); }

    InDesignScript& script_;
    QVariantMap& arguments_;
    ValueTexts valueTexts_;
};

void HostRequests::askResolutions(GraphicColumns& columns)
{
    setPictureID(integerOf(columns.ids->first()).value_or(0));
    columns.resolutions = oneItemColumn(script_.resolutionForPictureID(arguments_));
    columns.effectiveResolutions
        = oneItemColumn(script_.effectiveResolutionForPictureID(arguments_));
}

Translations HostRequests::translations()
{
    const auto translate = [this](const char* key, const char* english) {
        arguments_.insert(QStringLiteral("theString"), QLatin1String(key));
        return textOf(script_.getTranslateKeyString(arguments_))
            .value_or(QString::fromLatin1(english));
    };
    Translations texts;
    texts.embedded = translate("$ID/Embedded", "Embedded");
    texts.none = translate("$ID/None", "None");
    texts.useDocumentDefault = translate("$ID/CMSUseDocDefault", "Use Document Default");
    texts.rgb = translate("$ID/#Links_RGB", "RGB");
    texts.cmyk = translate("$ID/#Links_CMYK", "CMYK");
    texts.types.eps = translate("$ID/EPS", "EPS");
    texts.types.tiff = translate("$ID/TIFF", "TIFF");
    return texts;
}

LinkData HostRequests::askLinkData(const LinkDates& dates)
{
    LinkData link;
    link.location = linkLocation({});
    link.status = gPictureStatusProfile.noDiskFile;
    if (!script_.graphicIsNoFile(arguments_).toBool()) {
        // An answer too short to name the file leaves the picture without one.
        const QVariantList items = script_.linkDataForPictureID(arguments_).toList();
        const std::optional<qint64> status = integerOf(items.value(1));
        if (items.size() < 4 || isNothing(items.at(0)) || !status)
            return link;
        link.location = linkLocation(items.at(0).toString());
        link.status = *status;
        link.size = std::max<qint64>(integerOf(items.at(2)).value_or(0), 0);
        link.typeName = textOf(items.at(3));
        link.date = dates.fromParts(items.mid(4));
        return link;
    }
    if (script_.graphicIsMovie(arguments_).toBool()) {
        const QVariantList items = script_.linkDataForMovieWithPictureID(arguments_).toList();
        link.location = linkLocation(textOf(items.value(0)).value_or(QString()));
        link.size = std::max<qint64>(integerOf(items.value(1)).value_or(0), 0);
        link.typeName = textOf(items.value(2));
        return link;
    }
    link.location = linkLocation(QStringLiteral("No Disk File"));
    link.typeName = QStringLiteral("PICT");
    return link;
}

void HostRequests::fillRecord(picinfo& record, qsizetype position, const ScanAnswers& answers)
{
    const GraphicColumns& columns = answers.graphics;
    const Translations& texts = answers.texts;
    resetRecord(record);
    const qint64 id = integerOf(valueAt(columns.ids, position)).value_or(0);
    setPictureID(id);
    const std::optional<LinkData>& bulkLink = answers.links.at(std::size_t(position));
    const LinkData link = bulkLink ? *bulkLink : askLinkData(answers.dates);

    record.pictureID = id;
    const PageKey page = answers.pages.pageKeyForGraphic(id);
    record.pageNumber = page.pageNumber;
    record.pageText = page.pageText;
    record.onPasteboard = page.onPasteboard;
    record.onMasterPage = page.onMasterPage;

    record.posixPath = link.location.paths.posixPath;
    record.hfsPath = link.location.paths.hfsPath;
    record.name = link.location.paths.name;
    record.status = link.status;
    record.statusText = PictureStatusText(link.status, gPictureStatusProfile);
    record.hasDiskFile = PictureStatusHasDiskFile(link.status, gPictureStatusProfile);
    const bool onDisk = record.hasDiskFile != 0;
    record.volume = onDisk ? link.location.volume : VolumeFromHFSPath(record.hfsPath, false);
    record.folder = onDisk ? link.location.folder : FolderFromHFSPath(record.hfsPath, false);
    record.fileSize = link.size;
    record.fileSizeText = valueTexts_.fileSize(link.size);

    const QVariant* spaceItem = itemAt(columns.colorSpaces, position);
    const std::optional<QString> space
        = textOf(spaceItem ? *spaceItem : script_.colorSpaceForPictureID(arguments_));
    record.colorSpace = space ? colorSpaceName(*space) : kNoValue;
    record.colorSpaceKnown = space.has_value();

    const PictureFormat format
        = PictureFormatFromTypeName(link.typeName, record.posixPath, texts.types);
    record.format = format.format;
    record.isEPS = format.isEPS;
    record.isTIFF = format.isTIFF;

    record.layer = textOf(script_.layerForPictureID(arguments_)).value_or(QString());

    const std::optional<QString> profile = textOf(script_.colorProfileForPictureID(arguments_));
    record.colorProfile = profile ? shownProfile(*profile, record, texts) : kNoValue;
    record.profileEmbedded = profile == texts.embedded;

    const QVariant* resolution = itemAt(columns.resolutions, position);
    setResolution(record.resolution, record.resolutionText,
        firstRealOf(resolution ? *resolution : script_.resolutionForPictureID(arguments_)),
        valueTexts_);
    const QVariant* effective = itemAt(columns.effectiveResolutions, position);
    setResolution(record.effectiveResolution, record.effectiveResolutionText,
        firstRealOf(effective ? *effective : script_.effectiveResolutionForPictureID(arguments_)),
        valueTexts_);

    const auto realAt = [position](const Column& column) {
        return float(realOf(valueAt(column, position)).value_or(0));
    };
    record.angle = realAt(columns.angles);
    record.angleText = valueTexts_.angle(record.angle);
    record.scaleX = realAt(columns.scalesX);
    record.scaleY = realAt(columns.scalesY);
    record.scalingText = valueTexts_.scaling(record.scaleX, record.scaleY);

    // Either flag stops the printing, also when InDesign answered only one of the lists.
    record.suppressed = isTrue(itemAt(columns.nonPrinting, position))
        || isTrue(itemAt(columns.frameNonPrinting, position));
    record.printStatusText
        = record.suppressed ? QStringLiteral("✖ Suppress") : QStringLiteral("✔ Print");

    record.modificationDate = link.date ? link.date->date : distantPast();
    record.modificationDateText = link.date ? link.date->text : kNoValue;
}

// Starts reading the files the bulk link answer names, while the per-picture requests run.
void prefetchFiles(PictureFileReader& reader, const ScanAnswers& answers)
{
    std::vector<PictureFileRequest> requests;
    for (const std::optional<LinkData>& link : answers.links) {
        if (!link)
            continue;
        const QString& posixPath = link->location.paths.posixPath;
        const PictureFormat format
            = PictureFormatFromTypeName(link->typeName, posixPath, answers.texts.types);
        requests.push_back(PictureFileRequestFor(posixPath, link->status,
            PictureStatusHasDiskFile(link->status, gPictureStatusProfile), format.isEPS,
            format.isTIFF, answers.options, gPictureStatusProfile));
    }
    reader.prefetch(requests);
}

void readFileDetails(picinfo& record, PictureFileReader& reader, const ScanAnswers& answers)
{
    const PictureFileRequest request
        = PictureFileRequestFor(record, answers.options, gPictureStatusProfile);
    ApplyPictureFileFacts(record, reader.facts(request), gPictureStatusProfile);
}

} // namespace

DocumentScan7::DocumentScan7(InDesignScript& script, ScanProgress& progress)
    : script_(script)
    , progress_(progress)
{
}

void DocumentScan7::TraverseImages(qint64 pictureID, qint64 transferType)
{
    gThumbCreationCanceled = true;
    if (!gInDesignAppPath || gInDesignAppPath->isEmpty())
        return;
    // The thumbnail thread reads the records this scan rewrites.
    InstalledBrowserActions().thumbnails.waitForThumbnailCreationToStop();
    arguments_ = { { QStringLiteral("indesignPath"), *gInDesignAppPath } };
    if (transferType == kAllGraphics)
        traverseAllGraphics(*gInDesignAppPath);
    else if (transferType == kOnePicture)
        traverseOnePicture(pictureID);
}

PictureFileOptions DocumentScan7::fileOptions() const
{
    return { getGlobal(QStringLiteral("readAdditionalTIFFInfo")).toBool(),
        getGlobal(QStringLiteral("readAdditionalEPSInfo")).toBool() };
}

void DocumentScan7::traverseAllGraphics(const QString& indesignPath)
{
    const QVariant graphics = script_.getAllGraphics(indesignPath);
    if (isNothing(graphics))
        return;
    progress_.clearCachedList();
    progress_.showProgressBar(0, 1, 0);
    progress_.startSpinner();
    progress_.setCountText(QStringLiteral("Loading document data..."));
    progress_.reloadCurrentTableAndRedisplay();

    HostRequests host(script_, arguments_);
    ScanAnswers answers;
    answers.graphics = graphicColumnsOf(graphics);
    if (!answers.graphics.ids) {
        endProgress();
        return;
    }
    if (answers.graphics.ids->size() == 1)
        host.askResolutions(answers.graphics);
    const qsizetype count = answers.graphics.ids->size();
    answers.links = bulkLinks(script_.getAllItemLinks(indesignPath), count, answers.dates);
    answers.texts = host.translations();
    answers.options = fileOptions();

    // The files are read while the lists are made.
    PictureFileReader reader;
    prefetchFiles(reader, answers);
    if (InitializePictureListsInMemory(count) != noErr) {
        appkit::alertService().beep();
        appkit::alertService().runAlert(
            { appkit::AlertStyle::Caution, kOutOfMemoryMessage, {}, { QStringLiteral("OK") } });
        G_FULLPICCOUNT = 0;
        G_DISPLAYPICCOUNT = 0;
        endProgress();
        progress_.setCountText(kOutOfMemoryMessage);
        return;
    }
    progress_.showProgressBar(0, count - 1, 0);

    const QString countText = QStringLiteral(" of ") + QString::number(count);
    for (qsizetype i = 0; i < count; ++i) {
        progress_.setCountText(
            QStringLiteral("Loading image ") + QString::number(i + 1) + countText);
        // The zero-filled record, whose kept fields the scan leaves as they are.
        picinfo record = std::move(G_FULLPICLIST[std::size_t(i)]);
        host.fillRecord(record, i, answers);
        readFileDetails(record, reader, answers);
        // The counts grow with the records, so no reader meets a record not yet filled.
        G_FULLPICLIST[std::size_t(i)] = record;
        G_FULLPICCOUNT = i + 1;
        G_DISPLAYPICLIST[std::size_t(i)] = std::move(record);
        G_DISPLAYPICCOUNT = i + 1;
        if (i % 10 == 0)
            progress_.setProgressValue(i);
        if (!updateOrvellaInProgress && (i + 1) % redrawStep(i) == 0)
            progress_.reloadCurrentTableAndRedisplay();
    }
    endProgress();
}

void DocumentScan7::traverseOnePicture(qint64 pictureID)
{
    picinfo record;
    const qint64 index = GetIndexInFullPictureListByPictureID(pictureID);
    if (!GetPictureRowDataFromFullList(index, &record))
        return;
    arguments_.insert(kPictureIDKey, pictureID);
    const QVariant graphics = script_.getOneGraphicProperties(arguments_);
    if (isNothing(graphics))
        return;
    HostRequests host(script_, arguments_);
    ScanAnswers answers;
    answers.graphics = graphicColumnsOf(graphics);
    // An answer about another graphic would put its id into this record.
    if (!answers.graphics.ids || integerOf(answers.graphics.ids->first()) != pictureID)
        return;
    host.askResolutions(answers.graphics);
    answers.links = bulkLinks(script_.getOneGraphiItemLink(arguments_), 1, answers.dates);
    answers.texts = host.translations();
    answers.options = fileOptions();

    host.fillRecord(record, 0, answers);
    PictureFileReader reader;
    readFileDetails(record, reader, answers);
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

void DocumentScan7::endProgress()
{
    progress_.hideProgressBar();
    progress_.stopSpinner();
    progress_.setCountText({});
}
