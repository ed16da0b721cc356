#include "scriptapp/scriptside/InDesignReading.h"

#include "indesign/common/DescriptorValues.h"
#include "indesign/common/DocumentRequests.h"
#include "indesign/common/InDesignHostProfile.h"
#include "indesign/common/InDesignVocabulary.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/workspace/Workspace.h"
#include "scriptapp/engine/EngineSlices.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <span>
#include <thread>

namespace scriptapp::scriptside {
namespace {

using namespace indesign;

// The graphics' properties, asked together, in this order; the ids first.
constexpr DescType kGraphicProperties[] = { pID, pSpace, pActualPpi, pEffectivePpi, pRotationAngle,
    pHorizontalScale, pVerticalScale, pNonprinting };
enum GraphicColumn : std::size_t {
    kIDs,
    kSpaces,
    kResolutions,
    kEffectiveResolutions,
    kAngles,
    kHorizontalScales,
    kVerticalScales,
    kNonPrinting,
    kFrameNonPrinting, // of the graphics' frames, asked after the others
    kGraphicColumns,
};
// The links' properties, asked of the graphics that have one; their ids first.
constexpr DescType kLinkProperties[] = { pFilePath, pStatus, pSize, pLinkType, pDate };
enum LinkColumn : std::size_t {
    kLinkedIDs,
    kPaths,
    kStatuses,
    kSizes,
    kTypes,
    kDates,
    kLinkColumns,
};

constexpr std::size_t kReportsPerSlice = 1024;

// The gets of one read: the selection's ids, the graphics' columns, the links' columns.
std::vector<AppleEvent> readEvents(
    const AEDesc& document, const AEDesc& graphics, const AEDesc& linked)
{
    std::vector<AppleEvent> events;
    events.push_back(getEvent(ae::property(pID, ae::property(pSelection, document)), true));
    for (const DescType property : kGraphicProperties)
        events.push_back(getEvent(ae::property(property, graphics), true));
    events.push_back(getEvent(ae::property(pNonprinting, ae::property(pParent, graphics)), true));
    events.push_back(getEvent(ae::property(pID, linked), true));
    const AEDesc links = ae::property(pItemLink, linked);
    for (const DescType property : kLinkProperties)
        events.push_back(getEvent(ae::property(property, links), true));
    return events;
}
constexpr std::size_t kReadEvents = 1 + kGraphicColumns + kLinkColumns;

// The items of a column, one per graphic; none when the answer does not give as many. One
// graphic's list-valued property (its pair of resolutions) comes back as the value itself.
std::span<const AEDesc> columnOf(const ae::Reply& reply, std::size_t count)
{
    if (!reply.ok())
        return {};
    std::span<const AEDesc> items = reply.result.items();
    if (count == 1 && items.size() != 1)
        items = std::span(&reply.result, 1);
    return items.size() == count ? items : std::span<const AEDesc>();
}

const AEDesc* itemAt(std::span<const AEDesc> column, std::size_t position)
{
    return position < column.size() ? &column[position] : nullptr;
}

QString textAt(std::span<const AEDesc> column, std::size_t position)
{
    const AEDesc* item = itemAt(column, position);
    return item && !isNothing(*item) ? item->toText().value_or(QString()) : QString();
}

double realAt(std::span<const AEDesc> column, std::size_t position)
{
    const AEDesc* item = itemAt(column, position);
    if (!item || isNothing(*item))
        return 0;
    // A pair of horizontal and vertical values: the horizontal one.
    const AEDesc& value = item->isList() && !item->items().empty() ? item->items().front() : *item;
    return value.toReal().value_or(0);
}

bool trueAt(std::span<const AEDesc> column, std::size_t position)
{
    const AEDesc* item = itemAt(column, position);
    return item && item->toBoolean().value_or(false);
}

// A link of the answer: where its columns hold it, by the id of its graphic.
class LinkColumns {
public:
    // Of the replies' first columns (every column unless told).
    explicit LinkColumns(std::span<const ae::Reply> replies, std::size_t columns = kLinkColumns)
    {
        if (!replies[kLinkedIDs].ok())
            return;
        const AEDescList& ids = replies[kLinkedIDs].result.items();
        for (std::size_t column = kPaths; column < columns; ++column) {
            columns_[column] = columnOf(replies[column], ids.size());
            if (columns_[column].empty())
                return; // a link list that does not match the ids: no link is known
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            positions_.insert(ids[i].toInt64().value_or(0), i);
    }

    // Working out local time is slow, and a document's links share few distinct dates: each
    // is converted once per reader.
    using DateParts = QHash<std::int64_t, std::optional<QList<int>>>;

    // Fills what the graphic's link gives; false when it has none.
    bool fill(GraphicReport& report, DateParts& dates) const
    {
        const auto found = positions_.constFind(report.id);
        if (found == positions_.cend())
            return false;
        const std::size_t at = *found;
        std::optional<LinkedFile> file = fileAt(at, &report.format);
        if (!file)
            return false;
        report.posixPath = std::move(file->posixPath);
        report.status = file->status;
        report.eps = file->eps;
        report.name = QFileInfo(report.posixPath).fileName();
        report.hfsPath = HFSPathFromPOSIXPath(report.posixPath).value_or(QString());
        report.size = std::max<qint64>(columns_[kSizes][at].toInt64().value_or(0), 0);
        report.linkDate = datePartsOf(columns_[kDates][at], dates);
        return true;
    }

    // Every link's file, in the links' order: of columns up to the types.
    std::vector<LinkedFile> files() const
    {
        std::vector<LinkedFile> files;
        files.reserve(positions_.size());
        for (std::size_t at = 0; at < std::size_t(positions_.size()); ++at) {
            if (std::optional<LinkedFile> file = fileAt(at))
                files.push_back(std::move(*file));
        }
        return files;
    }

private:
    // None for a link without a path or a status; the link's type into format, if asked.
    std::optional<LinkedFile> fileAt(std::size_t at, QString* format = nullptr) const
    {
        LinkedFile file;
        file.posixPath = textAt(columns_[kPaths], at);
        const QVariant status = statusCodeOf(columns_[kStatuses][at]);
        if (file.posixPath.isEmpty() || !status.isValid())
            return std::nullopt;
        file.status = status.toInt();
        const QString type = textAt(columns_[kTypes], at);
        file.eps = type.compare(QLatin1String("EPS"), Qt::CaseInsensitive) == 0;
        if (format)
            *format = type;
        return file;
    }

    static std::optional<QList<int>> datePartsOf(const AEDesc& date, DateParts& dates)
    {
        const auto* seconds
            = date.type() == typeLongDateTime ? std::get_if<std::int64_t>(&date.value()) : nullptr;
        if (!seconds)
            return dateParts(date);
        auto found = dates.constFind(*seconds);
        if (found == dates.constEnd())
            found = dates.insert(*seconds, dateParts(date));
        return *found;
    }

    std::span<const AEDesc> columns_[kLinkColumns];
    QHash<qint64, std::size_t> positions_;
};

QSet<qint64> selectedIDs(const ae::Reply& reply)
{
    QSet<qint64> ids;
    if (reply.ok()) {
        for (const AEDesc& id : reply.result.items())
            ids.insert(id.toInt64().value_or(0));
    }
    return ids;
}

using GraphicColumns = std::span<const AEDesc>[kGraphicColumns];

GraphicReport reportOf(const GraphicColumns& columns, std::size_t i, const QSet<qint64>& selected,
    const LinkColumns& links, LinkColumns::DateParts& dates, const PagePlaces& pages)
{
    GraphicReport report;
    report.id = columns[kIDs][i].toInt64().value_or(0);
    report.colorSpace = textAt(columns[kSpaces], i);
    report.resolution = realAt(columns[kResolutions], i);
    report.effectiveResolution = realAt(columns[kEffectiveResolutions], i);
    report.angle = realAt(columns[kAngles], i);
    report.horizontalScale = realAt(columns[kHorizontalScales], i);
    report.verticalScale = realAt(columns[kVerticalScales], i);
    report.nonPrinting = trueAt(columns[kNonPrinting], i) || trueAt(columns[kFrameNonPrinting], i);
    report.page = pages.value(report.id);
    report.selected = selected.contains(report.id);
    if (!links.fill(report, dates)) {
        report.status = kNoLink;
        report.posixPath.clear();
    }
    return report;
}

// The reports of the graphics the replies (of readEvents) name, made in reports (given made
// already, or empty).
std::vector<GraphicReport> reportsOf(std::span<const ae::Reply> replies, const PagePlaces& pages,
    std::vector<GraphicReport> reports = {})
{
    const ae::Reply& ids = replies[1 + kIDs];
    if (!ids.ok())
        return {};
    const std::size_t count = ids.result.items().size();
    GraphicColumns columns;
    for (std::size_t column = 0; column < kGraphicColumns; ++column)
        columns[column] = columnOf(replies[1 + column], count);
    const QSet<qint64> selected = selectedIDs(replies[0]);
    const LinkColumns links(replies.subspan(1 + kGraphicColumns, kLinkColumns));
    reports.resize(count);
    // Each graphic's report is its own: a document's thousands are made on several threads.
    RunInSlices(count, kReportsPerSlice, [&](std::size_t begin, std::size_t end) {
        LinkColumns::DateParts dates;
        for (std::size_t i = begin; i < end; ++i)
            reports[i] = reportOf(columns, i, selected, links, dates, pages);
    });
    return reports;
}

qint64 integerOf(const QVariant& value)
{
    // Names and numbers come as one-item lists.
    const QVariant item
        = value.typeId() == QMetaType::QVariantList ? value.toList().value(0) : value;
    return item.toLongLong();
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList ? value.toList().value(0).toString()
                                                     : value.toString();
}

// Document pages first, then pasteboards, then master spreads; the first place of a graphic
// holds.
PagePlaces pagePlacesOf(const DocumentGlobals& globals)
{
    PagePlaces places;
    const auto add = [&places](const QVariant& ids, const PagePlace& place) {
        for (const QVariant& id : ids.toList()) {
            if (!places.contains(id.toLongLong()))
                places.insert(id.toLongLong(), place);
        }
    };
    for (qsizetype page = 0; page < globals.idsPerPage.size(); ++page) {
        add(globals.idsPerPage[page],
            { int(page + 1),
                textOf(globals.prefixesPerPage.value(page))
                    + globals.pageNames.value(page).toString(),
                false });
    }
    for (qsizetype spread = 0; spread < globals.idsPerSpread.size(); ++spread) {
        const int first = int(integerOf(globals.firstPages.value(spread)));
        add(globals.idsPerSpread[spread], { first, QStringLiteral("PB (%1)").arg(first), false });
    }
    for (qsizetype master = 0; master < globals.idsPerMaster.size(); ++master)
        add(globals.idsPerMaster[master],
            { int(master + 1), textOf(globals.masterNames.value(master)), true });
    return places;
}

AEDesc linkedGraphics(const AEDesc& document)
{
    return ae::whose(cGraphic, document,
        ae::compare(kAEEquals, ae::property(pClass, ae::property(pItemLink, ae::examined())),
            AEDesc::typeCode(cLink)));
}

} // namespace

std::optional<QString> FrontmostInDesign()
{
    const std::optional<QVariantList> applications = CopyLaunchedApplicationsInFrontToBackOrder();
    for (const QVariant& application : applications.value_or(QVariantList())) {
        const QVariantMap info = application.toMap();
        if (info.value(QStringLiteral("CFBundleIdentifier")).toString()
            == kInDesignBundleIdentifier)
            return info.value(QStringLiteral("BundlePath")).toString();
    }
    return std::nullopt;
}

std::optional<QString> FrontDocumentPath(
    indesign::InDesignRequests& requests, const QString& indesignPath)
{
    const ae::Reply reply
        = requests.get(indesignPath, ae::property(pFilePath, frontDocument()), kItemTimeout);
    const std::optional<QString> path = reply.ok() ? reply.result.toText() : std::nullopt;
    return path && !path->isEmpty() ? path : std::nullopt;
}

std::optional<DocumentReport> ReadDocument(indesign::InDesignRequests& requests,
    const QString& indesignPath, const QString& documentPath,
    const std::function<void(const std::vector<LinkedFile>&)>& linkedFiles)
{
    const AEDesc document = documentAtPath(documentPath);
    const AEDesc graphics = ae::every(cGraphic, document);
    std::vector<AppleEvent> events = readEvents(document, graphics, linkedGraphics(document));
    events.push_back(documentGlobalsEvent(document));
    // The replies are kept as they come.
    constexpr std::size_t kLinksFrom = 1 + kGraphicColumns;
    std::vector<ae::Reply> replies(events.size());
    // The files are known once the statuses are in, taken as no EPS file until the types come:
    // an EPS file is then asked for again, for its fonts and colours. Each time told on a
    // thread of its own, so that the rest of the answer is read meanwhile (InDesign waits
    // while its answer is not read); they end before the replies they read.
    std::vector<std::jthread> tellers;
    // Tens of thousands of reports take fresh pages: they are made once the ids are in, while
    // the rest of the answer comes.
    std::vector<GraphicReport> reports;
    std::jthread making;
    const auto take = [&](std::size_t position, ae::Reply& reply) {
        replies[position] = std::move(reply);
        if (position == 1 + kIDs && replies[position].ok()) {
            making = std::jthread([&reports, count = replies[position].result.items().size()] {
                reports.resize(count);
            });
        }
        for (const std::size_t known : { kStatuses, kTypes }) {
            if (linkedFiles && position == kLinksFrom + known) {
                tellers.emplace_back([&, known] {
                    linkedFiles(LinkColumns(
                        std::span<const ae::Reply>(replies).subspan(kLinksFrom), known + 1)
                                    .files());
                });
            }
        }
    };
    const std::size_t answered = requests.sendAll(indesignPath, events, kBulkTimeout, take).size();
    if (answered != kReadEvents + 1 || !replies[1 + kIDs].ok())
        return std::nullopt;
    const DocumentGlobalsAnswer globals = documentGlobalsOf(replies.back());
    if (!globals.globals)
        return std::nullopt;
    DocumentReport report;
    report.path = documentPath;
    report.horizontalUnits = int(globals.globals->horizontalUnits);
    report.verticalUnits = int(globals.globals->verticalUnits);
    report.pages = pagePlacesOf(*globals.globals);
    making = {};
    report.graphics = reportsOf(
        std::span<const ae::Reply>(replies).first(kReadEvents), report.pages, std::move(reports));
    return report;
}

std::optional<GraphicReport> ReadGraphic(indesign::InDesignRequests& requests,
    const QString& indesignPath, const QString& documentPath, qint64 id, const PagePlaces& pages)
{
    const AEDesc document = documentAtPath(documentPath);
    const AEDesc graphic = graphicWithID(id, document);
    const std::vector<ae::Reply> replies
        = requests.sendAll(indesignPath, readEvents(document, graphic, graphic), kItemTimeout);
    if (replies.size() != kReadEvents)
        return std::nullopt;
    std::vector<GraphicReport> reports = reportsOf(replies, pages);
    if (reports.size() != 1 || reports.front().id != id)
        return std::nullopt;
    return std::move(reports.front());
}

} // namespace scriptapp::scriptside
