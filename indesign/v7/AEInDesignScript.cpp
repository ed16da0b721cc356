/*
 * Asks a running InDesign about its documents and placed graphics, and changes them, by sending
 * Apple events through requests_. Callers pass the application's path, or an argument map that
 * holds it; many answers use an invalid QVariant for failure, while other results go to callbacks_
 * on the main thread. Bulk reads ask for whole columns over the graphics, consume the replies one
 * by one, and leave the layers and profiles in load_, which then answers the per-picture layer and
 * profile questions. load_ is guarded by loadMutex_ and keyed by application path alone, so calls
 * that change a document or switch documents drop it.
 */
#include "indesign/v7/AEInDesignScript.h"

#include "indesign/common/DescriptorColumns.h"
#include "indesign/common/DescriptorValues.h"
#include "indesign/common/DocumentRequests.h"
#include "indesign/common/GraphicExports.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/common/PictureRequests.h"
#include "platform/appkit/MainThread.h"
#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/filemanager/HFSPath.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace indesign;

QString indesignPathOf(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("indesignPath")).toString();
}

// A missing or non-numeric "thePictureID" gives nullopt, which callers treat as a request not to
// be sent. Zero parses as a number and so passes as an id.
std::optional<qint64> pictureIDOf(const QVariantMap& arguments)
{
    bool ok = false;
    const qint64 id = arguments.value(QStringLiteral("thePictureID")).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QString documentPathOf(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("documentPath")).toString();
}

// The document "documentPath" names, else the front document.
AEDesc documentOf(const QVariantMap& arguments)
{
    const QString path = documentPathOf(arguments);
    return path.isEmpty() ? frontDocument() : documentAtPath(path);
}

// A path as the callers give it: HFS ("Volume:folder:file"), or POSIX.
std::optional<QString> posixPathOf(const QVariant& value)
{
    const QString path = value.toString();
    if (path.isEmpty())
        return std::nullopt;
    // A leading slash marks the path as POSIX and it is returned unchanged; "Disk:folder:file" has
    // none and is converted. A missing or empty value has already given nullopt.
    if (path.startsWith(u'/'))
        return path;
    return POSIXPathFromHFSPath(path);
}

// The reply form of textOf: a failed reply becomes an invalid QVariant. The inner call is
// qualified so that it reaches the descriptor version in indesign and not this overload.
QVariant textOf(const ae::Reply& reply)
{
    return reply.ok() ? indesign::textOf(reply.result) : QVariant();
}

// The answer is true or invalid, never false, so callers must test validity to detect a failure.
QVariant success(const ae::Reply& reply)
{
    return reply.ok() ? QVariant(true) : QVariant();
}

// The items of a bulk answer asked as a list, one per graphic. One graphic's list-valued
// property (its pair of resolutions) comes back as the value itself.
std::optional<std::span<const AEDesc>> perGraphic(const AEDesc& answer, qsizetype count)
{
    std::span<const AEDesc> items = answer.items();
    // For a count of 1, a resolution pair such as {300, 300} arrives as two items, so the whole
    // answer is wrapped as the single item. The span then points at `answer` itself, which must
    // outlive it.
    if (count == 1 && items.size() != 1)
        items = std::span(&answer, 1);
    // Columns are matched to graphics by position, so an answer of 4 items for 5 graphics cannot
    // be assigned and the whole list is refused.
    if (qsizetype(items.size()) != count)
        return std::nullopt;
    return items;
}

QVariantList listOf(std::span<const AEDesc> items, QVariant (*convert)(const AEDesc&))
{
    QVariantList values;
    values.reserve(qsizetype(items.size()));
    for (const AEDesc& item : items)
        values << convert(item);
    return values;
}

// As listOf, with each distinct text that came as UTF-8 converted once and shared by the
// items that give it: the graphics of a document share a few colour spaces, layers, profiles
// and type names, and many place the same file.
QVariantList listSharingTextsOf(std::span<const AEDesc> items, QVariant (*convert)(const AEDesc&))
{
    QHash<QByteArrayView, QVariant> converted; // views into the reply, alive while it is
    QVariantList values;
    values.reserve(qsizetype(items.size()));
    for (const AEDesc& item : items) {
        // Both tests must hold before the bytes are used as a key; an item with another type or
        // another stored value is converted on its own below.
        const auto* text
            = item.type() == typeUTF8Text ? std::get_if<AEUtf8Text>(&item.value()) : nullptr;
        if (!text) {
            values << convert(item);
            continue;
        }
        auto found = converted.constFind(text->bytes());
        if (found == converted.constEnd())
            found = converted.insert(text->bytes(), convert(item));
        // Appending copies a QVariant whose string is implicitly shared, so 1000 graphics on 3
        // layers cost 3 conversions and 3 strings.
        values << *found;
    }
    return values;
}

QVariantList valuesOf(const AEDescList& items)
{
    return listSharingTextsOf(items, variantOf);
}

// Status items go through statusCodeOf, which takes each item separately, so no texts are shared
// here as they are in valuesOf.
QVariantList statusCodesOf(const AEDescList& items)
{
    return listOf(items, statusCodeOf);
}

} // namespace

AEInDesignScript::AEInDesignScript(InDesignScriptCallbacks& callbacks)
    : callbacks_(callbacks)
{
}

// The given target is handed to requests_, the object that send, get and the bulk reads below all
// go through.
AEInDesignScript::AEInDesignScript(
    InDesignScriptCallbacks& callbacks, std::shared_ptr<ae::Target> target)
    : callbacks_(callbacks)
    , requests_(std::move(target))
{
}

ae::Reply AEInDesignScript::send(
    const QString& indesignPath, const AppleEvent& event, std::chrono::milliseconds timeout)
{
    return requests_.send(indesignPath, event, timeout);
}

ae::Reply AEInDesignScript::get(const QString& indesignPath, const AEDesc& specifier,
    std::chrono::milliseconds timeout, bool asList)
{
    return requests_.get(indesignPath, specifier, timeout, asList);
}

namespace {

// The ids of the graphics, then their columns in the order of the graphics answer, whose
// item 3 is the ids.
std::vector<AEDesc> graphicColumnSpecifiers(const AEDesc& graphics)
{
    // The last column is read from the parents of the graphics, so the nonprinting setting is
    // asked for twice: on the graphic and on what holds it.
    const AEDesc frames = ae::property(pParent, graphics);
    // The ids come first because their number is what the later replies are checked against as
    // they arrive. GraphicListsReading::take maps this order to that of the answer, so the two
    // must change together.
    return { ae::property(pID, graphics), ae::property(pSpace, graphics),
        ae::property(pActualPpi, graphics), ae::property(pEffectivePpi, graphics),
        ae::property(pRotationAngle, graphics), ae::property(pHorizontalScale, graphics),
        ae::property(pVerticalScale, graphics), ae::property(pNonprinting, graphics),
        ae::property(pNonprinting, frames) };
}
// Must equal the number of specifiers returned above: it sizes the value lists and marks where the
// layers and profiles begin in the longer request of allGraphicsSpecifiers.
constexpr std::size_t kGraphicColumnRequests = 9;

// The graphics answer read from the replies to graphicColumnSpecifiers as they come, each
// emptied once read: a large document's replies need much room. Lists keeps each list by its
// place in the answer.
template <typename Lists> class GraphicListsReading {
public:
    // Position 0 has to be taken first, since it sets the count for the rest. Positions 0, 1, 2,
    // 3, 4 land in lists 3, 0, 1, 2, 4, and from 4 on the position and the list are the same.
    // Without ids the count is 0 and the later lists are kept as missing.
    void take(std::size_t position, ae::Reply& reply)
    {
        if (position == 0) {
            hasIDs_ = reply.ok();
            count_ = hasIDs_ ? qsizetype(reply.result.items().size()) : 0;
        }
        // A column that failed or has the wrong length becomes nullopt without spoiling the
        // others. The items are views into the reply, so keep must finish with them before the
        // reply is emptied below.
        const auto items = hasIDs_ && reply.ok() ? perGraphic(reply.result, count_) : std::nullopt;
        // The ids, asked first, come fourth in the answer, after the three lists asked next.
        lists_.keep(position == 0 ? 3 : qsizetype(position) - (position <= 3 ? 1 : 0), items);
        reply = {};
    }
    // The graphics the ids answer; 0 without them.
    qsizetype count() const { return count_; }
    // Tells a failed id request from a document without graphics: both have a count of 0, but the
    // second still has an answer.
    bool hasIDs() const { return hasIDs_; }
    Lists& lists() { return lists_; }

private:
    bool hasIDs_ = false;
    qsizetype count_ = 0;
    Lists lists_;
};

// The lists as values.
struct ValueLists {
    // A missing column is stored as an empty list, so the other lists keep their places in the
    // answer.
    void keep(qsizetype list, std::optional<std::span<const AEDesc>> items)
    {
        values[list] = items ? listSharingTextsOf(*items, variantOf) : QVariantList();
    }
    // An id that does not convert stays nullopt in its place and is not dropped, so index i still
    // means graphic i in the other columns.
    std::vector<std::optional<qint64>> ids() const
    {
        const QVariantList items = values.at(3).toList();
        std::vector<std::optional<qint64>> ids(std::size_t(items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            bool ok = false;
            const qint64 id = items.at(i).toLongLong(&ok);
            if (ok)
                ids[std::size_t(i)] = id;
        }
        return ids;
    }
    // Nine entries exist from the start because the lists arrive out of order and are assigned by
    // index.
    QVariantList values = QVariantList(kGraphicColumnRequests);
};

// The lists read straight into the scan's typed columns.
struct TypedLists {
    // A missing list is passed over and its column is left as it was. List 3, the ids, has its own
    // entry point because ids() has to return it while the other columns are still being read.
    void keep(qsizetype list, std::optional<std::span<const AEDesc>> items)
    {
        if (!items)
            return;
        if (list == 3)
            columns.takeIDs(*items);
        else
            columns.take(list, *items);
    }
    const std::vector<std::optional<qint64>>& ids() const { return columns.ids(); }
    GraphicColumnsReading columns;
};

// Success depends on the ids alone: with them the nine lists are returned even if some are empty,
// without them the answer is invalid.
QVariant valueListsOf(GraphicListsReading<ValueLists>& reading)
{
    return reading.hasIDs() ? QVariant(reading.lists().values) : QVariant();
}

} // namespace

// `property` builds the specifier to ask for from the specifier of the graphic. A missing id gives
// a paramErr failure without sending anything, so callers handle it through the same reply.ok()
// test as a failed request.
ae::Reply AEInDesignScript::getOfPicture(
    const QVariantMap& arguments, AEDesc (*property)(AEDesc graphic))
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return ae::Reply::failure(paramErr);
    return get(indesignPathOf(arguments), property(graphicWithID(*id)), kItemTimeout);
}

bool AEInDesignScript::isModalDialogOpen(const QString& indesignPath)
{
    return modalDialogShowing(requests_, indesignPath);
}

// An invalid answer means the count could not be had, which differs from a valid 0 for no open
// documents.
QVariant AEInDesignScript::getNumberOfDocuments(const QString& indesignPath)
{
    const std::optional<qint64> count = documentCount(requests_, indesignPath);
    return count ? QVariant(*count) : QVariant();
}

void AEInDesignScript::loadDocumentGlobals(const QString& indesignPath)
{
    const DocumentGlobalsAnswer answer = documentGlobals(requests_, indesignPath);
    // The block captures locals by reference, so it has to finish before this function returns.
    // The same holds for the other main-thread calls in this class.
    appkit::performOnMainThread(
        [&] {
            // Either the error callback or the four storing callbacks run. The document's own info
            // is stored before its pages and spreads.
            if (!answer.globals) {
                callbacks_.StoreLoadingDocumentGlobalsError(kDocumentGlobalsError, answer.problem);
                return;
            }
            const DocumentGlobals& globals = *answer.globals;
            callbacks_.StoreDocumentInfo(
                globals.name, globals.horizontalUnits, globals.verticalUnits);
            callbacks_.StorePageInfo(
                globals.idsPerPage, globals.pageNames, globals.prefixesPerPage);
            callbacks_.StoreDocumentSpreadInfo(globals.idsPerSpread, globals.firstPages);
            callbacks_.StoreMasterSpreadInfo(globals.idsPerMaster, globals.masterNames);
        },
        true);
}

void AEInDesignScript::loadDocumentPaths(const QString& indesignPath)
{
    const std::optional<QVariantList> paths = documentPaths(requests_, indesignPath);
    // When the paths cannot be read no callback is made, so the receiver keeps what it had and is
    // not told of the failure.
    if (paths)
        appkit::performOnMainThread([&] { callbacks_.StoreDocumentsPaths(*paths); }, true);
}

void AEInDesignScript::setInDesignDocumentByName(const QVariantMap& arguments)
{
    const QString path = arguments.value(QStringLiteral("documentPath")).toString();
    const QString name = arguments.value(QStringLiteral("documentName")).toString();
    AEDesc document;
    // The path wins when both are given, and the name is the fallback. With neither, nothing is
    // sent and the remembered answers stay.
    if (!path.isEmpty()) {
        document = documentAtPath(path);
    } else if (!name.isEmpty()) {
        document = ae::named(cDocument, name);
    } else {
        return;
    }
    setActiveDocument(requests_, indesignPathOf(arguments), pActiveDocument, std::move(document));
    // The remembered layers and profiles carry the application's path but not the document's, so
    // after a switch they could be served for the wrong document.
    forgetLoadAnswers();
}

void AEInDesignScript::getFrontDocumentPath(const QString& indesignPath)
{
    const std::optional<QString> path = frontDocumentPath(requests_, indesignPath);
    if (path)
        appkit::performOnMainThread([&] { callbacks_.StoreFrontDocumentPath(*path); }, true);
}

QVariant AEInDesignScript::getAllGraphicIDs(const QString& indesignPath)
{
    const std::optional<QVariantList> ids = allGraphicIDs(requests_, indesignPath);
    return ids ? QVariant(*ids) : QVariant();
}

// Selected ids that cannot be read cause no callback, so the selection on the receiving side is
// left alone; an empty list that was read is still passed on.
void AEInDesignScript::getSelectedImageIDs(const QString& indesignPath)
{
    const std::optional<QVariantList> ids = selectedGraphicIDs(requests_, indesignPath);
    if (ids)
        appkit::performOnMainThread(
            [&] { callbacks_.StoreSelectedImagesAndSetSelection(*ids); }, true);
}

bool AEInDesignScript::saveFrontDocument(const QString& indesignPath)
{
    const bool saved = indesign::saveFrontDocument(requests_, indesignPath);
    // Dropped whether or not the save succeeded, so the next layer or profile question goes to
    // InDesign again.
    forgetLoadAnswers();
    return saved;
}

// Reads the nine lists for whatever graphics the specifier covers, without touching the remembered
// answers. Replies are converted in the callback as they come, so they are not held together in
// memory.
QVariant AEInDesignScript::graphicLists(
    const QString& indesignPath, const AEDesc& graphics, std::chrono::milliseconds timeout)
{
    GraphicListsReading<ValueLists> reading;
    requests_.getAll(indesignPath, graphicColumnSpecifiers(graphics), timeout,
        [&](std::size_t position, ae::Reply& reply) { reading.take(position, reply); });
    return valueListsOf(reading);
}

namespace {

// This order is also the order of the link lists in the answer. The conversion table in
// LinkValueLists is indexed by it, so an entry moved here must move there too.
const DescType kLinkListProperties[] = { pFilePath, pStatus, pSize, pLinkType, pDate };

// The link lists as values.
struct LinkValueLists {
    // Lists are appended, not placed by index, so they must be taken in order from 0 to 4. List 1
    // holds statuses and list 4 dates, which have converters of their own.
    void take(qsizetype list, const AEDescList& items)
    {
        static QVariantList (*const convert[])(const AEDescList&)
            = { valuesOf, statusCodesOf, valuesOf, valuesOf, dateTextsOf };
        values << QVariant(convert[list](items));
    }
    QVariantList values;
};

// The link lists read straight into the scan's typed columns.
struct LinkTypedLists {
    void take(qsizetype list, const AEDescList& items) { takeLinkList(columns, list, items); }
    LinkColumns columns;
};

// The properties are asked of the links of the graphics, so one graphic without a link can fail
// the request as a whole; callers then turn to linkListsOfLinkedGraphics.
std::vector<AEDesc> linkListSpecifiers(const AEDesc& graphics)
{
    const AEDesc links = ae::property(pItemLink, graphics);
    std::vector<AEDesc> specifiers;
    for (const DescType property : kLinkListProperties)
        specifiers.push_back(ae::property(property, links));
    return specifiers;
}
constexpr std::size_t kLinkListRequests = std::size(kLinkListProperties);

// The replies to linkListSpecifiers read into `reading` as they come, each emptied once read,
// as the graphics' are; answered while every list came in full.
template <typename Reading> struct LinkListsTaking {
    void take(std::size_t position, ae::Reply& reply)
    {
        // The file paths set the length the other four lists must have. If they fail, count stays
        // -1 and answered turns false.
        if (position == 0 && reply.ok())
            count = qsizetype(reply.result.items().size());
        // Once false this stays false, so later lists are ignored even if they are good. With 8
        // paths and 7 statuses, reading stops at the statuses and the links count as unanswered.
        answered = answered && reply.ok() && qsizetype(reply.result.items().size()) == count;
        if (answered)
            reading.take(qsizetype(position), reply.result.items());
        reply = {};
    }

    // Held by reference, so the reading must outlive this object; what was read before a failure
    // remains in it and is to be used just when answered is true.
    Reading& reading;
    qsizetype count = -1;
    bool answered = true;
};

} // namespace

// Returns whether all five lists came with equal lengths. On false, `reading` may hold some of the
// lists and must not be used.
template <typename Reading>
bool AEInDesignScript::readLinkLists(const QString& indesignPath, const AEDesc& graphics,
    std::chrono::milliseconds timeout, Reading& reading)
{
    LinkListsTaking<Reading> taking { reading };
    requests_.getAll(indesignPath, linkListSpecifiers(graphics), timeout,
        [&](std::size_t position, ae::Reply& reply) { taking.take(position, reply); });
    return taking.answered;
}

QVariant AEInDesignScript::linkLists(
    const QString& indesignPath, const AEDesc& graphics, std::chrono::milliseconds timeout)
{
    LinkValueLists reading;
    return readLinkLists(indesignPath, graphics, timeout, reading) ? QVariant(reading.values)
                                                                   : QVariant();
}

// Positions 0 to 8 are the graphic columns, 9 the layer names and 10 the profiles. takeAllGraphics
// sorts the replies by these numbers.
std::vector<AEDesc> AEInDesignScript::allGraphicsSpecifiers()
{
    // The layers and profiles, which the scan asks for picture by picture, go with the rest.
    const AEDesc graphics = allGraphics();
    std::vector<AEDesc> specifiers = graphicColumnSpecifiers(graphics);
    specifiers.push_back(
        ae::property(pName, ae::property(pItemLayer, ae::property(pParent, graphics))));
    specifiers.push_back(ae::property(pProfile, graphics));
    return specifiers;
}

template <typename Reading>
void AEInDesignScript::takeAllGraphics(
    std::size_t position, ae::Reply& reply, Reading& reading, LoadAnswers& answers)
{
    // Columns go to the reading, and what follows goes to the remembered answers. With 9 columns,
    // position 9 fills the layers and position 10 the profiles, both checked against the count the
    // ids gave.
    if (position < kGraphicColumnRequests) {
        reading.take(position, reply);
        // The index by id is built on another thread while further replies come in. It works on a
        // copy of the ids because the reading goes on being filled meanwhile.
        if (position == 0 && reading.hasIDs())
            answers.positionsAhead = std::async(std::launch::async,
                [ids = std::vector(reading.lists().ids())] { return loadPositionsOf(ids); });
    } else
        (position == kGraphicColumnRequests ? answers.layers : answers.profiles)
            = loadColumnOf(reading.count(), reply);
}

template <typename Reading>
void AEInDesignScript::readAllGraphics(const QString& indesignPath, Reading& reading)
{
    // Dropped before asking, so a read that fails leaves nothing remembered and per-picture
    // questions are sent to InDesign.
    forgetLoadAnswers();
    LoadAnswers answers;
    answers.indesignPath = indesignPath;
    // The replies go as they are read.
    requests_.getAll(indesignPath, allGraphicsSpecifiers(), kBulkTimeout,
        [&](std::size_t position, ae::Reply& reply) {
            takeAllGraphics(position, reply, reading, answers);
        });
    // Besides there being nothing to look up without ids, positionsAhead is started only when they
    // came, and rememberLoadAnswers waits on it.
    if (reading.hasIDs())
        rememberLoadAnswers(std::move(answers));
}

// Gives the same reading as allGraphicAnswers, but as plain lists of values; both replace the
// remembered layers and profiles.
QVariant AEInDesignScript::getAllGraphics(const QString& indesignPath)
{
    GraphicListsReading<ValueLists> reading;
    readAllGraphics(indesignPath, reading);
    return valueListsOf(reading);
}

BulkItem<GraphicAnswers> AEInDesignScript::allGraphicAnswers(const QString& indesignPath)
{
    GraphicListsReading<TypedLists> reading;
    readAllGraphics(indesignPath, reading);
    // No ids means no answer at all, while a document whose id list is empty still gives an
    // answer.
    if (!reading.hasIDs())
        return std::nullopt;
    return reading.lists().columns.answers();
}

// Sends one combined request: positions 0 to 4 are the link lists, 5 to 13 the graphic columns, 14
// the layers and 15 the profiles. linksRead is called once, either during the reading or after it,
// and before this function returns.
BulkItem<GraphicAnswers> AEInDesignScript::allLinksThenGraphics(
    const QString& indesignPath, const std::function<void(LinksAnswer)>& linksRead)
{
    forgetLoadAnswers();
    std::vector<AEDesc> specifiers = linkListSpecifiers(allGraphics());
    const std::vector<AEDesc> graphicSpecifiers = allGraphicsSpecifiers();
    specifiers.insert(specifiers.end(), graphicSpecifiers.begin(), graphicSpecifiers.end());
    LinkTypedLists links;
    LinkListsTaking<LinkTypedLists> linksTaking { links };
    bool linksHanded = false;
    GraphicListsReading<TypedLists> reading;
    LoadAnswers answers;
    answers.indesignPath = indesignPath;
    // The links are handed on as soon as they are read, while InDesign works out the rest.
    requests_.getAll(
        indesignPath, specifiers, kBulkTimeout, [&](std::size_t position, ae::Reply& reply) {
            // Positions are shifted down by 5 so that takeAllGraphics sees its own numbering: 14
            // becomes 9, the layers.
            if (position >= kLinkListRequests) {
                takeAllGraphics(position - kLinkListRequests, reply, reading, answers);
                return;
            }
            linksTaking.take(position, reply);
            // Reached on the fifth link list, and acted on when all five were complete. The
            // columns are moved out, so `links` must not be read afterwards.
            if (position + 1 == kLinkListRequests && linksTaking.answered) {
                linksHanded = true;
                linksRead(std::move(links.columns));
            }
        });
    // Covers link lists that failed or came incomplete. The slower request is sent after the
    // combined one is finished, so it does not hold up the graphics replies.
    if (!linksHanded)
        linksRead(linkListsOfLinkedGraphics(indesignPath));
    if (!reading.hasIDs())
        return std::nullopt;
    rememberLoadAnswers(std::move(answers));
    return reading.lists().columns.answers();
}

// Stores a column as distinct values plus one index per graphic: the texts A, B, A become values
// {A, B} and indexes {0, 1, 0}. A failed or mismatched reply gives an empty column, which sends
// later lookups to InDesign.
AEInDesignScript::LoadColumnValues AEInDesignScript::loadColumnOf(qsizetype count, ae::Reply& reply)
{
    const auto items = reply.ok() && count > 0 ? perGraphic(reply.result, count) : std::nullopt;
    LoadColumnValues column;
    if (items) {
        // Each distinct UTF-8 text once; other items as they come.
        QHash<QByteArrayView, std::int32_t> indexOf; // views into the reply, alive while it is
        column.indexes.reserve(items->size());
        for (const AEDesc& item : *items) {
            const auto* text
                = item.type() == typeUTF8Text ? std::get_if<AEUtf8Text>(&item.value()) : nullptr;
            // An item that is not UTF-8 text has no key, so it is sent down the not-found branch
            // and gets a value entry of its own, even if an equal one exists.
            auto found = text ? indexOf.constFind(text->bytes()) : indexOf.constEnd();
            if (found == indexOf.constEnd()) {
                const auto index = std::int32_t(column.values.size());
                column.values << textOf(item);
                if (text)
                    found = indexOf.insert(text->bytes(), index);
                column.indexes.push_back(index);
            } else {
                column.indexes.push_back(*found);
            }
        }
    }
    // Emptied after the block above has ended, because the keys of indexOf point into the reply's
    // bytes.
    reply = {};
    return column;
}

// Builds two ways to find a graphic: a hash from id to position, and a list holding the id at its
// first position. For ids {7, 9, 7} the hash has 7 at 0 and 9 at 1, and firstIDs is {7, 9, none},
// so the repeated 7 is not matched at position 2.
AEInDesignScript::LoadPositions AEInDesignScript::loadPositionsOf(
    const std::vector<std::optional<qint64>>& ids)
{
    LoadPositions positions;
    const auto count = qsizetype(ids.size());
    positions.positionOf.reserve(count);
    positions.firstIDs.resize(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<qint64> id = ids[std::size_t(i)];
        // A per-picture request finds the first graphic with the id.
        if (id && !positions.positionOf.contains(*id)) {
            positions.positionOf.insert(*id, i);
            positions.firstIDs[std::size_t(i)] = id;
        }
    }
    return positions;
}

void AEInDesignScript::rememberLoadAnswers(LoadAnswers answers)
{
    // Waits for the index before taking the lock, so other threads are not held up. The future
    // must be valid here, which it is once the ids have been read.
    answers.positions = answers.positionsAhead.get();
    const std::lock_guard lock(loadMutex_);
    load_ = std::move(answers);
}

// After this the stored path and positions are empty, so lookups by id find nothing and callers
// ask InDesign directly.
void AEInDesignScript::forgetLoadAnswers()
{
    const std::lock_guard lock(loadMutex_);
    load_ = {};
}

// Gives nullopt when the answer is not known and the caller has to ask. A known graphic whose
// value is invalid still gives a filled optional, so that is returned as the answer without a new
// request.
std::optional<QVariant> AEInDesignScript::loadAnswer(
    LoadColumn column, const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    const std::lock_guard lock(loadMutex_);
    if (!id || load_.indesignPath != indesignPathOf(arguments))
        return std::nullopt;
    const LoadColumnValues& answers = load_.*column;
    const qsizetype position = loadPositionOf(*id, load_.lastPosition);
    // Remembered as the starting guess for the next lookup, which makes a walk through the
    // graphics in order cheap. It is shared by layers and profiles, so asking both for one graphic
    // hits the same position.
    if (position >= 0)
        load_.lastPosition = position;
    // The second test covers a column that failed to load: the graphic is known but the column has
    // no indexes.
    if (position < 0 || position >= qsizetype(answers.indexes.size()))
        return std::nullopt;
    return answers.values.at(answers.indexes[std::size_t(position)]);
}

// The caller must hold loadMutex_, since this reads load_ without locking. With the last position
// at 4, the ids at 4 and 5 are found by comparison and others through the hash; an unknown id
// gives -1.
qsizetype AEInDesignScript::loadPositionOf(qint64 id, qsizetype position) const
{
    // The position given or the next one, else the index: the scan asks graphic by graphic.
    const auto firstAt = [&](qsizetype at) {
        return at < qsizetype(load_.positions.firstIDs.size())
            && load_.positions.firstIDs[std::size_t(at)] == id;
    };
    if (firstAt(position))
        return position;
    if (firstAt(position + 1))
        return position + 1;
    return load_.positions.positionOf.value(id, -1);
}

// The bulk form of loadAnswer: it resolves many graphics under one lock and returns both columns.
// If the remembered answers belong to another application path, the result is empty.
indesign::LoadedLayersAndProfiles AEInDesignScript::loadedLayersAndProfiles(
    const QString& indesignPath, const std::vector<indesign::GraphicAnswer>& graphics)
{
    const std::lock_guard lock(loadMutex_);
    indesign::LoadedLayersAndProfiles loaded;
    if (load_.indesignPath != indesignPath)
        return loaded;
    std::vector<qsizetype> positions(graphics.size());
    // The graphic's own index is the first guess, which is right at once when the list has the
    // order of the load and holds no repeated ids.
    for (std::size_t i = 0; i < graphics.size(); ++i)
        positions[i] = loadPositionOf(graphics[i].id, qsizetype(i));
    const auto columnOf = [&](const LoadColumnValues& answers) {
        indesign::LoadedColumn column;
        column.values.reserve(std::size_t(answers.values.size()));
        // The distinct values are copied in their stored order, so the stored indexes stay valid
        // for the new column without translation.
        for (const QVariant& value : answers.values)
            column.values.push_back(indesign::textOf(value));
        column.indexes.reserve(positions.size());
        // A graphic that is unknown, or whose column did not load, is marked kAsked instead of
        // being given a value index.
        for (const qsizetype position : positions)
            column.indexes.push_back(position >= 0 && position < qsizetype(answers.indexes.size())
                    ? answers.indexes[std::size_t(position)]
                    : indesign::LoadedColumn::kAsked);
        return column;
    };
    loaded.layers = columnOf(load_.layers);
    loaded.profiles = columnOf(load_.profiles);
    return loaded;
}

QVariant AEInDesignScript::getAllItemLinks(const QString& indesignPath)
{
    // One request for all graphics is tried first; if a list fails or the lengths differ, the
    // links are read for the linked graphics alone.
    const QVariant all = linkLists(indesignPath, allGraphics(), kBulkTimeout);
    return all.isValid() ? all : linkListsOfLinkedGraphics(indesignPath);
}

LinksAnswer AEInDesignScript::allItemLinks(const QString& indesignPath)
{
    LinkTypedLists reading;
    if (readLinkLists(indesignPath, allGraphics(), kBulkTimeout, reading))
        return std::move(reading.columns);
    return linkListsOfLinkedGraphics(indesignPath);
}

// Returns five lists with one entry per graphic, in the order of the full id list. For ids {10,
// 11, 12} with links on 10 and 12, a column read as {a, c} becomes {a, empty, c}.
QVariant AEInDesignScript::linkListsOfLinkedGraphics(const QString& indesignPath)
{
    // A graphic without a link of its own (a pasted one, a movie) fails those requests: the
    // links of the others are asked for, and its items are left empty.
    const ae::Reply ids = get(indesignPath, ae::property(pID, allGraphics()), kBulkTimeout, true);
    if (!ids.ok())
        return {};
    const AEDesc linked = ae::whose(cGraphic, frontDocument(),
        ae::compare(kAEEquals, ae::property(pClass, ae::property(pItemLink, ae::examined())),
            AEDesc::typeCode(cLink)));
    const ae::Reply linkedIDs = get(indesignPath, ae::property(pID, linked), kBulkTimeout, true);
    // errAENoSuchObject is accepted as meaning that no graphic has a link; another error makes the
    // whole answer invalid.
    if (!linkedIDs.ok() && linkedIDs.errorNumber != errAENoSuchObject)
        return {};
    // Five empty columns stand in when nothing is linked, so the loop below still gives five
    // lists, each filled with invalid entries.
    QVariantList linkedLists(5);
    if (linkedIDs.ok()) {
        const QVariant found = linkLists(indesignPath, linked, kBulkTimeout);
        if (!found.isValid())
            return {};
        linkedLists = found.toList();
    }
    // Maps a linked graphic's id to its row in the columns just read, so the rows can be spread
    // over the full id list.
    QHash<qint64, qsizetype> positionOf;
    const AEDescList& withLinks = linkedIDs.result.items();
    for (qsizetype i = 0; i < qsizetype(withLinks.size()); ++i)
        positionOf.insert(withLinks[i].toInt64().value_or(0), i);
    QVariantList lists;
    for (const QVariant& linkedColumn : linkedLists) {
        const QVariantList found = linkedColumn.toList();
        QVariantList column;
        for (const AEDesc& id : ids.result.items()) {
            const qsizetype position = positionOf.value(id.toInt64().value_or(0), -1);
            column << (position >= 0 ? found.value(position) : QVariant());
        }
        lists << QVariant(column);
    }
    return lists;
}

// Asks with a list of one id, so the answer has the same nine lists as getAllGraphics.
QVariant AEInDesignScript::getOneGraphicProperties(const QVariantMap& arguments)
{
    // A picture is re-read because it may have changed.
    forgetLoadAnswers();
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    return graphicLists(indesignPathOf(arguments),
        ae::whoseIDIn(allGraphics(), { integerDesc(*id) }), kItemTimeout);
}

// Has the shape of getAllItemLinks for one graphic, but without its fallback: if a link list
// fails, the answer is invalid.
QVariant AEInDesignScript::getOneGraphiItemLink(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    return linkLists(indesignPathOf(arguments), ae::whoseIDIn(allGraphics(), { integerDesc(*id) }),
        kItemTimeout);
}

// Translations are cached per application bundle and are valid as long as the same target object
// is in use. The lock is released while the event is sent, so two threads may ask for the same
// key; both then store their answer.
QVariant AEInDesignScript::getTranslateKeyString(const QVariantMap& arguments)
{
    const QString key = arguments.value(QStringLiteral("theString")).toString();
    if (key.isEmpty())
        return {};
    const QString indesign = indesignPathOf(arguments);
    // Cleaned so that spellings such as "/A/B" and "/A/B/" share one cache entry; the event itself
    // is sent with the path as given.
    const QString bundle = QDir::cleanPath(indesign);
    // Kept while InDesign runs on the one target: a restarted InDesign is asked again.
    const std::shared_ptr<ae::Target> target = requests_.targetFor(indesign);
    {
        const std::lock_guard lock(translationsMutex_);
        const Translated& known = translations_[bundle];
        // The stored target is weak and gives null once it is gone. Testing `target` first keeps
        // two nulls from counting as a match.
        if (target && known.target.lock() == target) {
            if (const QVariant text = known.texts.value(key); text.isValid())
                return text;
        }
    }
    AppleEvent translate(kInDesignSuite, kTranslateKeyString);
    translate.putParam(keyFor, AEDesc::text(key));
    const QVariant text = textOf(send(indesign, translate, kItemTimeout));
    // Failed translations are not stored, so they are asked for again next time.
    if (text.isValid() && target) {
        const std::lock_guard lock(translationsMutex_);
        Translated& known = translations_[bundle];
        // A different target means the stored texts came from an earlier one, so they are dropped
        // before the new text is added.
        if (known.target.lock() != target)
            known = { target, {} };
        known.texts.insert(key, text);
    }
    return text;
}

QVariant AEInDesignScript::graphicIsNoFile(const QVariantMap& arguments)
{
    const ae::Reply reply
        = getOfPicture(arguments, [](AEDesc graphic) { return ae::property(pItemLink, graphic); });
    if (!reply.ok())
        return {};
    // A graphic without a link answers with the enumerated value kNothing in place of a link
    // object. The type is checked first, so a link object gives false.
    return reply.result.type() == typeEnumerated && reply.result.toFourCC() == kNothing;
}

// Judged by the class of the graphic's parent, not of the graphic. A failed request gives an
// invalid answer, not false.
QVariant AEInDesignScript::graphicIsMovie(const QVariantMap& arguments)
{
    const ae::Reply reply = getOfPicture(arguments,
        [](AEDesc graphic) { return ae::property(pClass, ae::property(pParent, graphic)); });
    if (!reply.ok())
        return {};
    return reply.result.toFourCC() == cMovie;
}

// Asks for the five link properties one at a time and gives up at the first failure, so there is
// no partial answer. A complete one has ten items: path, status, size, type and six date parts.
QVariant AEInDesignScript::linkDataForPictureID(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    const QString indesign = indesignPathOf(arguments);
    const AEDesc link = ae::property(pItemLink, graphicWithID(*id));
    AEDescList answers;
    for (DescType property : { pFilePath, pStatus, pSize, pLinkType, pDate }) {
        ae::Reply reply = get(indesign, ae::property(property, link), kItemTimeout);
        if (!reply.ok())
            return {};
        answers.push_back(std::move(reply.result));
    }
    QVariantList data { variantOf(answers[0]), statusCodeOf(answers[1]), variantOf(answers[2]),
        variantOf(answers[3]) };
    // A date that cannot be split still adds six invalid items, so the length stays at ten.
    const auto parts = dateParts(answers[4]);
    for (int i = 0; i < 6; ++i)
        data << (parts ? QVariant(qint64(parts->at(i))) : QVariant());
    return data;
}

// The link is taken from the graphic's parent here, unlike in linkDataForPictureID, and the answer
// has three items: path, size and type.
QVariant AEInDesignScript::linkDataForMovieWithPictureID(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    const QString indesign = indesignPathOf(arguments);
    const AEDesc link = ae::property(pItemLink, ae::property(pParent, graphicWithID(*id)));
    QVariantList data;
    for (DescType property : { pFilePath, pSize, pLinkType }) {
        const ae::Reply reply = get(indesign, ae::property(property, link), kItemTimeout);
        if (!reply.ok())
            return {};
        data << variantOf(reply.result);
    }
    return data;
}

QVariant AEInDesignScript::colorSpaceForPictureID(const QVariantMap& arguments)
{
    return textOf(
        getOfPicture(arguments, [](AEDesc graphic) { return ae::property(pSpace, graphic); }));
}

QVariant AEInDesignScript::layerForPictureID(const QVariantMap& arguments)
{
    // Answered from the last bulk read when it covers this graphic, which saves a round trip to
    // InDesign. The profile lookup below works the same way.
    if (const auto known = loadAnswer(&LoadAnswers::layers, arguments))
        return *known;
    return textOf(getOfPicture(arguments, [](AEDesc graphic) {
        return ae::property(pName, ae::property(pItemLayer, ae::property(pParent, graphic)));
    }));
}

QVariant AEInDesignScript::colorProfileForPictureID(const QVariantMap& arguments)
{
    if (const auto known = loadAnswer(&LoadAnswers::profiles, arguments))
        return *known;
    return textOf(
        getOfPicture(arguments, [](AEDesc graphic) { return ae::property(pProfile, graphic); }));
}

QVariant AEInDesignScript::resolutionForPictureID(const QVariantMap& arguments)
{
    const ae::Reply reply
        = getOfPicture(arguments, [](AEDesc graphic) { return ae::property(pActualPpi, graphic); });
    // A resolution is expected as a list; a single value in its place is treated as no answer.
    return reply.ok() && reply.result.isList() ? variantOf(reply.result) : QVariant();
}

QVariant AEInDesignScript::effectiveResolutionForPictureID(const QVariantMap& arguments)
{
    const ae::Reply reply = getOfPicture(
        arguments, [](AEDesc graphic) { return ae::property(pEffectivePpi, graphic); });
    return reply.ok() && reply.result.isList() ? variantOf(reply.result) : QVariant();
}

QVariant AEInDesignScript::exportImageForWeb(const QVariantMap& arguments)
{
    return exportForWebAnswer(requests_, arguments, kBulkTimeout);
}

QVariant AEInDesignScript::exportNoDiskPicture(const QVariantMap& arguments)
{
    return exportAsJPEGAnswer(requests_, arguments, kBulkTimeout);
}

QVariant AEInDesignScript::setPicturePrintStatus(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    // The value 1 makes the picture print. Another number, a missing value or text that is not a
    // number turns printing off.
    const bool prints = arguments.value(QStringLiteral("changeToPrint")).toLongLong() == 1;
    const ae::Reply reply = setGraphicPrints(requests_, indesignPathOf(arguments), *id, prints);
    // Follows the request even when it failed, so no layer or profile read before it is served
    // afterwards.
    forgetLoadAnswers();
    return success(reply);
}

QVariant AEInDesignScript::revealPictureInDocument(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    const ae::Reply reply = revealGraphic(requests_, indesignPathOf(arguments), *id);
    forgetLoadAnswers();
    return success(reply);
}

// Calls back when changedID finds a new id in the reply, so the receiver can move its records from
// the old id to the new one.
void AEInDesignScript::reportNewID(qint64 oldID, const ae::Reply& reply)
{
    if (const std::optional<qint64> newID = changedID(oldID, reply))
        appkit::performOnMainThread([&] { callbacks_.SetNewPictureID(oldID, *newID); }, true);
}

QVariant AEInDesignScript::updateOnePicture(const QVariantMap& arguments)
{
    const auto id = pictureIDOf(arguments);
    if (!id)
        return {};
    const ae::Reply reply = updateGraphic(requests_, indesignPathOf(arguments), *id);
    forgetLoadAnswers();
    reportNewID(*id, reply);
    return success(reply);
}

// Takes one trip to the main thread for the whole batch, and none when no id changed.
void AEInDesignScript::reportNewIDs(const std::vector<std::pair<qint64, qint64>>& changed)
{
    if (changed.empty())
        return;
    appkit::performOnMainThread(
        [&] {
            for (const auto& [oldID, newID] : changed)
                callbacks_.SetNewPictureID(oldID, newID);
        },
        true);
}

// Sends nothing unless both the id and the path can be read; otherwise the prepared paramErr
// failure stands and is handled like a failed request. `reportFailure` decides whether the failure
// callback runs, and the returned value is the same either way.
QVariant AEInDesignScript::relink(const QVariantMap& arguments, bool reportFailure)
{
    const auto id = pictureIDOf(arguments);
    const auto path = posixPathOf(arguments.value(QStringLiteral("theNewPath")));
    ae::Reply reply = ae::Reply::failure(paramErr);
    if (id && path) {
        reply = relinkGraphic(
            requests_, indesignPathOf(arguments), *id, *path, documentOf(arguments));
        forgetLoadAnswers();
        reportNewID(*id, reply);
    }
    if (!reply.ok() && reportFailure)
        appkit::performOnMainThread([&] { callbacks_.SetRelinkingFailed(); }, true);
    return success(reply);
}

QVariant AEInDesignScript::relinkPictureWithNewPath(const QVariantMap& arguments)
{
    return relink(arguments, true);
}

QVariant AEInDesignScript::relinkRenamedPicture(const QVariantMap& arguments)
{
    return relink(arguments, false);
}

// Asks for the name of the document at the path: a reply means open, errAENoSuchObject means not
// open, and another error, or an empty path, leaves the question unanswered.
QVariant AEInDesignScript::isDocumentOpen(const QVariantMap& arguments)
{
    const QString path = documentPathOf(arguments);
    if (path.isEmpty())
        return {};
    const ae::Reply reply
        = get(indesignPathOf(arguments), ae::property(pName, documentAtPath(path)), kItemTimeout);
    if (reply.ok())
        return true;
    return reply.errorNumber == errAENoSuchObject ? QVariant(false) : QVariant();
}

// Returns one entry per requested relink in the same order: the resulting id, or an invalid value
// for one that was malformed or failed. The events go out as one batch.
QVariant AEInDesignScript::relinkRenamedPictures(const QVariantMap& arguments)
{
    const QString documentPath = documentPathOf(arguments);
    if (documentPath.isEmpty())
        return {};
    const AEDesc document = documentAtPath(documentPath);
    const QVariantList relinks = arguments.value(QStringLiteral("renamedPictures")).toList();
    std::vector<AppleEvent> events;
    std::vector<qint64> ids;
    std::vector<bool> asked;
    events.reserve(std::size_t(relinks.size()));
    for (const QVariant& relink : relinks) {
        const QVariantMap item = relink.toMap();
        const auto id = pictureIDOf(item);
        const auto path = posixPathOf(item.value(QStringLiteral("theNewPath")));
        // Records which entries have an event, since malformed ones are skipped in `events` but
        // must still fill a place in the answer. The id 0 stored for them is not used.
        asked.push_back(id && path);
        ids.push_back(id.value_or(0));
        if (id && path)
            events.push_back(relinkEvent(*id, *path, document));
    }
    const std::vector<ae::Reply> replies = events.empty()
        ? std::vector<ae::Reply>()
        : requests_.sendAll(indesignPathOf(arguments), events, kBulkTimeout);
    forgetLoadAnswers();
    QVariantList answers;
    std::vector<std::pair<qint64, qint64>> changed;
    // Counts replies apart from entries. If the second of three entries is malformed, entries 0
    // and 2 use replies 0 and 1.
    std::size_t reply = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        QVariant answer;
        if (asked[i] && reply < replies.size() && replies[reply].ok()) {
            // A successful reply that holds no number is taken to mean that the id is unchanged.
            const qint64 newID = replies[reply].result.toInt64().value_or(ids[i]);
            answer = newID;
            if (newID != ids[i])
                changed.emplace_back(ids[i], newID);
        }
        reply += asked[i] ? 1 : 0;
        answers << answer;
    }
    reportNewIDs(changed);
    return answers;
}

// Each answer is a list of id, path and status. Pictures with a bad id or a failed reply are left
// out, so callers must match by the id and not by position.
QVariant AEInDesignScript::linksForPictureIDs(const QVariantMap& arguments)
{
    const QString documentPath = documentPathOf(arguments);
    if (documentPath.isEmpty())
        return {};
    const AEDesc document = documentAtPath(documentPath);
    std::vector<qint64> ids;
    std::vector<AppleEvent> events;
    for (const QVariant& value : arguments.value(QStringLiteral("thePictureIDs")).toList()) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (!ok)
            continue;
        const AEDesc link = ae::property(pItemLink, graphicWithID(id, document));
        ids.push_back(id);
        // Two events are queued per picture, the path and then the status, so picture i has
        // replies 2i and 2i + 1.
        events.push_back(getEvent(ae::property(pFilePath, link), false));
        events.push_back(getEvent(ae::property(pStatus, link), false));
    }
    const std::vector<ae::Reply> replies = events.empty()
        ? std::vector<ae::Reply>()
        : requests_.sendAll(indesignPathOf(arguments), events, kBulkTimeout);
    QVariantList links;
    // The bound stops before an incomplete pair: with 5 replies for 3 pictures, the third would
    // need reply 5 and is skipped.
    for (std::size_t i = 0; i < ids.size() && 2 * i + 1 < replies.size(); ++i) {
        const ae::Reply& path = replies[2 * i];
        const ae::Reply& status = replies[2 * i + 1];
        if (path.ok() && status.ok())
            links << QVariant(
                QVariantList { ids[i], variantOf(path.result), statusCodeOf(status.result) });
    }
    return links;
}

// Saves the document at the given path, not the front one. An empty path gives an invalid answer
// without sending, and saving gets the bulk timeout.
QVariant AEInDesignScript::saveDocument(const QVariantMap& arguments)
{
    const QString documentPath = documentPathOf(arguments);
    if (documentPath.isEmpty())
        return {};
    const ae::Reply reply = send(indesignPathOf(arguments),
        eventWith(kAECoreSuite, kAESave, documentAtPath(documentPath)), kBulkTimeout);
    forgetLoadAnswers();
    return success(reply);
}
