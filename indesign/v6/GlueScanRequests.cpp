/*
 * Asks InDesign for what the scan's records are made of and turns the replies into Qt values. A
 * bulk pass sends sixteen gets over the same graphics and keeps a reply as a column when it has
 * one item per graphic; a second pass asks graphic by graphic for what is still needed, in up to
 * three rounds, the later ones built from the answers before them. Replies are matched to requests
 * by position alone, so the order in which events are built and the order in which their replies
 * are read have to change together.
 */
#include "indesign/v6/GlueScanRequests.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureStatus.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/common/RecordMaking.h"
#include "indesign/common/ScanAnswers.h"
#include "platform/appleevents/ObjectSpecifier.h"

#include <QHash>

#include <algorithm>
#include <future>
#include <utility>
#include <variant>

namespace {

using namespace indesign;

constexpr FourCharCode eLinkNormal = FourCC("norm");

// The kinds of value the glue's properties have. An item of another type is a missing value.
enum class Kind { text, path, real, integer, boolean, date, status, resolution };

// The item's type is tested before each conversion because the converted value is dereferenced
// straight away. A type the kind does not accept gives an invalid QVariant, which callers read as
// missing. An integer is accepted where a real is wanted, but not the reverse.
QVariant typed(const AEDesc& item, Kind kind)
{
    switch (kind) {
    case Kind::text:
        return item.type() == typeUTF8Text ? QVariant(*item.toText()) : QVariant();
    case Kind::path:
        if (item.type() == typeUTF8Text)
            return *item.toText();
        return item.type() == typeFileURL || item.type() == typeAlias ? QVariant(*item.toFilePath())
                                                                      : QVariant();
    case Kind::real:
        return item.type() == typeIEEE64BitFloatingPoint || item.type() == typeSInt32
                || item.type() == typeSInt64
            ? QVariant(*item.toReal())
            : QVariant();
    case Kind::integer:
        return item.type() == typeSInt32 || item.type() == typeSInt64
            ? QVariant(qint64(*item.toInt64()))
            : QVariant();
    case Kind::boolean:
        return item.type() == typeBoolean ? QVariant(*item.toBoolean()) : QVariant();
    case Kind::date:
        return item.type() == typeLongDateTime ? QVariant(*item.toDate()) : QVariant();
    // The "nothing" enumerator becomes invalid as well, so GlueLinkStatus sees a graphic without a
    // link just as it sees a status of the wrong type.
    case Kind::status:
        return item.type() == typeEnumerated && item.toFourCC() != kNothing
            ? QVariant::fromValue(quint32(*item.toFourCC()))
            : QVariant();
    case Kind::resolution:
        // Several resolutions stay together as a nested list. A value of the wrong type leaves an
        // invalid element instead of shortening the list, so {300.0, a text} becomes {300.0,
        // invalid}.
        if (item.isList()) {
            QVariantList values;
            values.reserve(qsizetype(item.items().size()));
            for (const AEDesc& value : item.items())
                values << typed(value, Kind::real);
            return values;
        }
        return typed(item, Kind::real);
    }
    return {};
}

// A bulk answer as one typed item per graphic; missing (empty) when it failed or does not
// have one item per graphic. Texts that came as UTF-8 are converted once for all the items
// giving them: the graphics of a document share a few colour spaces and type names, and many
// place the same file.
QVariantList column(ae::Reply& reply, qsizetype count, Kind kind, bool wrapped = false)
{
    QVariantList values;
    // With `wrapped` the whole result counts as the single item. If one graphic's resolutions come
    // as {300.0, 300.0}, the plain reading would find two items against a count of 1 and drop the
    // column; wrapped, it is one item holding both values.
    const std::span<const AEDesc> items
        = wrapped ? std::span(&reply.result, 1) : std::span(reply.result.items());
    if (reply.ok() && qsizetype(items.size()) == count) {
        // The keys point into the reply's bytes, so the map has to end with this block, before the
        // reply is cleared below. Bytes alone suffice as the key because one call converts to one
        // kind.
        QHash<QByteArrayView, QVariant> texts; // views into the reply, alive while it is
        values.reserve(count);
        for (const AEDesc& item : items) {
            const auto* text
                = item.type() == typeUTF8Text ? std::get_if<AEUtf8Text>(&item.value()) : nullptr;
            if (!text) {
                values << typed(item, kind);
                continue;
            }
            auto found = texts.constFind(text->bytes());
            if (found == texts.constEnd())
                found = texts.insert(text->bytes(), typed(item, kind));
            values << *found;
        }
    }
    reply = {}; // a large document's replies need much room
    return values;
}

// An empty text is still an answer; nullopt stands for a failed get or an item that is not UTF-8
// text.
std::optional<QString> textAnswer(const ae::Reply& reply)
{
    const QVariant text = reply.ok() ? typed(reply.result, Kind::text) : QVariant();
    return text.isValid() ? std::optional(text.toString()) : std::nullopt;
}

std::optional<double> resolutionAnswer(const ae::Reply& reply)
{
    if (!reply.ok())
        return std::nullopt;
    const QVariant value = typed(reply.result, Kind::resolution);
    // Of a list the first value counts: {300.0, 299.5} gives 300.0. An empty list yields an
    // invalid value here and so nullopt, not a resolution of zero.
    const QVariant first
        = value.typeId() == QMetaType::QVariantList ? value.toList().value(0) : value;
    return first.isValid() ? std::optional(first.toDouble()) : std::nullopt;
}

// Keeps a code and its text in step; the one status that pairs them differently is put together by
// hand in GlueLinkStatus.
LinkStatus statusOfCode(qint64 code)
{
    return { code, PictureStatusText(code, gPictureStatusProfile) };
}

// What a graphic's link requests give: its file, size, type and date (and status).
GlueScanRequests::AskedLink linkOf(std::span<const ae::Reply> replies, bool withStatus)
{
    // A failed get and a wrong type both end as an invalid value, so one missing property does not
    // cost the link its others.
    const auto value = [&](std::size_t index, Kind kind) {
        return replies[index].ok() ? typed(replies[index].result, kind) : QVariant();
    };
    std::size_t next = 0;
    GlueScanRequests::AskedLink link;
    link.path = value(next++, Kind::path).toString();
    // The counter moves past a status only when one was asked for: the size is reply 2 with a
    // status and reply 1 without.
    link.status = withStatus ? GlueLinkStatus(value(next++, Kind::status))
                             : statusOfCode(gPictureStatusProfile.noDiskFile);
    // An invalid value reads as 0 and a negative size is raised to 0.
    link.size = std::max<qint64>(value(next++, Kind::integer).toLongLong(), 0);
    link.typeName = textOf(value(next++, Kind::text));
    link.date = value(next, Kind::date);
    return link;
}

} // namespace

LinkStatus GlueLinkStatus(const QVariant& item)
{
    if (!item.isValid())
        return statusOfCode(gPictureStatusProfile.noDiskFile);
    switch (FourCharCode(item.toUInt())) {
    case eLinkNormal:
        return statusOfCode(gPictureStatusProfile.ok);
    case eLinkOutOfDate:
        return statusOfCode(gPictureStatusProfile.modified);
    case eLinkMissing:
        return statusOfCode(gPictureStatusProfile.missing);
    case eLinkEmbedded:
        return statusOfCode(gPictureStatusProfile.embedded);
    // An enumerator not listed above takes its code from one status and its text from another,
    // which statusOfCode cannot express.
    default:
        return { gPictureStatusProfile.ok,
            PictureStatusText(gPictureStatusProfile.noDiskFile, gPictureStatusProfile) };
    }
}

// The status reader never returns an empty optional, since a missing item is itself given a
// status.
const LinkReading kGlueLinkReading {
    [](const QVariant& item) -> std::optional<LinkStatus> { return GlueLinkStatus(item); },
    [](LinkDates& dates, const QVariant& item) { return dates.fromDate(item); },
};

GlueScanRequests::GlueScanRequests(InDesignRequests& glue, QString indesignPath)
    : glue_(glue)
    , indesignPath_(std::move(indesignPath))
{
}

// The replies are cut up by position in askPerGraphic, so the events must keep the order of the
// specifiers.
std::vector<ae::Reply> GlueScanRequests::getEach(std::vector<AEDesc> specifiers)
{
    std::vector<AppleEvent> events;
    events.reserve(specifiers.size());
    for (AEDesc& specifier : specifiers)
        events.push_back(eventWith(kAECoreSuite, kAEGetData, std::move(specifier)));
    return glue_.sendAll(indesignPath_, events, kItemTimeout);
}

GlueScanRequests::BulkAnswers GlueScanRequests::askBulk(const AEDesc& graphics)
{
    const AEDesc frames = ae::property(pParent, graphics);
    const AEDesc links = ae::property(pItemLink, graphics);
    // The indexes used below follow this list: 0 and 1 are the graphics and frames, 2 to 10 the
    // values of the graphics and frames, 11 to 15 those of the links. A get inserted in the middle
    // shifts all that follow it.
    std::vector<ae::Reply> replies = glue_.getAll(indesignPath_,
        { graphics, frames, ae::property(pSpace, graphics), ae::property(pActualPpi, graphics),
            ae::property(pEffectivePpi, graphics), ae::property(pID, graphics),
            ae::property(pRotationAngle, graphics), ae::property(pHorizontalScale, graphics),
            ae::property(pVerticalScale, graphics), ae::property(pNonprinting, graphics),
            ae::property(pNonprinting, frames), ae::property(pFilePath, links),
            ae::property(pStatus, links), ae::property(pSize, links),
            ae::property(pLinkType, links), ae::property(pDate, links) },
        kBulkTimeout);
    BulkAnswers answers;
    // Without the graphics there is no count to check the other lists against, so the whole bulk
    // answer is given up with count still -1. An empty list of graphics gives 0 instead.
    if (!replies[0].ok())
        return answers;
    const qsizetype count = qsizetype(replies[0].result.items().size());
    answers.count = count;
    replies[0] = {};
    replies[1] = {}; // the frames are reached through their graphics
    const bool one = count == 1;
    // The link lists are read on a thread of their own while the graphics' are read here; one
    // graphic's are not worth a thread.
    const auto policy = one ? std::launch::deferred : std::launch::async;
    // Both readers use the same vector without a lock because they touch different elements, 11 to
    // 15 here and 2 to 10 below. The ranges must stay apart, since column() also clears each reply
    // it reads, and the vector must not be resized before the future is done.
    std::future<QVariantList> linkLists = std::async(policy, [&replies, count] {
        return QVariantList { column(replies[11], count, Kind::path),
            column(replies[12], count, Kind::status), column(replies[13], count, Kind::integer),
            column(replies[14], count, Kind::text), column(replies[15], count, Kind::date) };
    });
    answers.graphics = QVariantList { column(replies[2], count, Kind::text),
        column(replies[3], count, Kind::resolution, one),
        column(replies[4], count, Kind::resolution, one), column(replies[5], count, Kind::integer),
        column(replies[6], count, Kind::real), column(replies[7], count, Kind::real),
        column(replies[8], count, Kind::real), column(replies[9], count, Kind::boolean),
        column(replies[10], count, Kind::boolean) };
    // For one graphic this call itself runs the deferred reading, on the current thread; otherwise
    // it waits for the other thread.
    answers.links = linkLists.get();
    return answers;
}

Translations GlueScanRequests::askTranslations()
{
    std::vector<AppleEvent> events;
    for (const TranslatedKey& key : kTranslatedKeys) {
        AppleEvent translate(kInDesignSuite, kTranslateKeyString);
        translate.putParam(keyFor, AEDesc::text(QLatin1String(key.key)));
        events.push_back(std::move(translate));
    }
    const std::vector<ae::Reply> replies = glue_.sendAll(indesignPath_, events, kItemTimeout);
    std::size_t next = 0;
    // The callback ignores the key it is given and takes the next reply, so the keys must be asked
    // for once each, in the order of kTranslatedKeys.
    return translationsOf([&](const QString&) { return textAnswer(replies[next++]); });
}

std::vector<AppleEvent> GlueScanRequests::firstRequests(std::span<const Need> needs)
{
    // The link (or its absence) of each graphic that needs one, its colour space and
    // resolutions where needed, its layer and its profile.
    std::vector<AppleEvent> events;
    // Room for the layer and the profile, which each graphic has asked; the optional gets make the
    // vector grow.
    events.reserve(2 * needs.size());
    const auto get = [&events](AEDesc specifier) {
        events.push_back(eventWith(kAECoreSuite, kAEGetData, std::move(specifier)));
    };
    // A get that is not needed leaves no gap, so askPerGraphic must repeat these tests in this
    // order. A graphic needing its link and resolutions takes replies 0 to 4, and the next graphic
    // starts at 5.
    for (const Need& need : needs) {
        const AEDesc graphic = graphicWithID(need.id);
        if (need.link)
            get(ae::property(pItemLink, graphic));
        if (need.colorSpace)
            get(ae::property(pSpace, graphic));
        get(ae::property(pName, ae::property(pItemLayer, ae::property(pParent, graphic))));
        get(ae::property(pProfile, graphic));
        if (need.resolutions) {
            get(ae::property(pActualPpi, graphic));
            get(ae::property(pEffectivePpi, graphic));
        }
    }
    return events;
}

// `first` must come from the same needs, in the same order, or replies land on the wrong graphic.
// The answers share the indexes of the needs, and a link not needed stays empty.
std::vector<GlueScanRequests::Answer> GlueScanRequests::askPerGraphic(
    std::span<const Need> needs, const std::vector<AppleEvent>& first)
{
    std::vector<Answer> answers(needs.size());
    std::vector<ae::Reply> replies = glue_.sendAll(indesignPath_, first, kItemTimeout);
    std::vector<std::size_t> withoutLink; // graphics whose link is nothing
    std::vector<std::size_t> withLink;
    std::size_t next = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const Need& need = needs[i];
        Answer& answer = answers[i];
        if (need.link) {
            const ae::Reply& link = replies[next++];
            // "Nothing" and a failure part ways here. Nothing leads to asking the frame's class,
            // since a movie's link is reached through its frame; a failure is settled at once,
            // with an empty path and the noDiskFile status, and causes no further requests.
            const bool nothing = link.ok() && link.result.type() == typeEnumerated
                && link.result.toFourCC() == kNothing;
            if (nothing)
                withoutLink.push_back(i);
            else if (link.ok())
                withLink.push_back(i);
            else
                answer.link
                    = AskedLink { {}, statusOfCode(gPictureStatusProfile.noDiskFile), 0, {}, {} };
        }
        if (need.colorSpace)
            answer.colorSpace = textAnswer(replies[next++]);
        answer.layer = textAnswer(replies[next++]);
        answer.profile = textAnswer(replies[next++]);
        if (need.resolutions) {
            answer.resolution = resolutionAnswer(replies[next++]);
            answer.effectiveResolution = resolutionAnswer(replies[next++]);
        }
    }
    if (withLink.empty() && withoutLink.empty())
        return answers;

    // Then the link's file, status, size, type and date; for a graphic without a link, the
    // class of its frame.
    constexpr DescType linkProperties[] = { pFilePath, pStatus, pSize, pLinkType, pDate };
    std::vector<AEDesc> second;
    // The linked graphics' gets go first, five each, then one for each graphic without a link.
    // With two linked and one without, there are 11 replies and the frame's class is at index 10.
    for (std::size_t i : withLink) {
        const AEDesc link = ae::property(pItemLink, graphicWithID(needs[i].id));
        for (DescType property : linkProperties)
            second.push_back(ae::property(property, link));
    }
    for (std::size_t i : withoutLink)
        second.push_back(ae::property(pClass, ae::property(pParent, graphicWithID(needs[i].id))));
    replies = getEach(std::move(second));
    next = 0;
    for (std::size_t i : withLink) {
        answers[i].link = linkOf(std::span(replies).subspan(next, 5), true);
        next += 5;
    }
    std::vector<std::size_t> movies;
    for (std::size_t i : withoutLink) {
        const ae::Reply& frameClass = replies[next++];
        // A class that could not be read counts as not a movie, so that graphic gets the fixed
        // link below rather than a third round.
        if (frameClass.ok() && frameClass.result.toFourCC() == cMovie) {
            movies.push_back(i);
            continue;
        }
        answers[i].link = AskedLink { QStringLiteral("No Disk File"),
            statusOfCode(gPictureStatusProfile.noDiskFile), 0, QStringLiteral("PICT"), {} };
    }
    if (movies.empty())
        return answers;

    // Last, a movie frame's file, size, type and date.
    constexpr DescType movieProperties[] = { pFilePath, pSize, pLinkType, pDate };
    std::vector<AEDesc> third;
    for (std::size_t i : movies) {
        // The link is taken from the frame, not from the graphic, whose own link was nothing. No
        // status is asked, so linkOf gives the noDiskFile one.
        const AEDesc link
            = ae::property(pItemLink, ae::property(pParent, graphicWithID(needs[i].id)));
        for (DescType property : movieProperties)
            third.push_back(ae::property(property, link));
    }
    replies = getEach(std::move(third));
    // `m` counts movies while movies[m] is the graphic's index: the third movie reads replies 8 to
    // 11, wherever its graphic stands.
    for (std::size_t m = 0; m < movies.size(); ++m)
        answers[movies[m]].link = linkOf(std::span(replies).subspan(4 * m, 4), false);
    return answers;
}
