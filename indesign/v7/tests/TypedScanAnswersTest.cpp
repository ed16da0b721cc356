// The load's bulk answers read straight from the descriptors give what the same answers read
// as values give, item for item, whatever kinds the items come as.
#include "indesign/common/BulkAnswers.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/common/ScanAnswers.h"
#include "indesign/v7/AEInDesignScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace {

using namespace indesign;

const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

class NoCallbacks final : public InDesignScriptCallbacks {
public:
    void StoreDocumentsPaths(const QVariantList&) override { }
    void StoreFrontDocumentPath(const QString&) override { }
    void StoreDocumentInfo(const QString&, qint64, qint64) override { }
    void StorePageInfo(const QVariantList&, const QVariantList&, const QVariantList&) override { }
    void StoreDocumentSpreadInfo(const QVariantList&, const QVariantList&) override { }
    void StoreMasterSpreadInfo(const QVariantList&, const QVariantList&) override { }
    void StoreLoadingDocumentGlobalsError(qint64, const QString&) override { }
    QString GetCurrentInDesignAppPath() override { return {}; }
    void StoreSelectedImagesAndSetSelection(const QVariantList&) override { }
    void SetNewPictureID(qint64, qint64) override { }
    void SetRelinkingFailed() override { }
};

// Answers every event with the next of its results, in turn, again from the first once all
// were given: each reading of an answer sees the same replies.
class RepeatingTarget final : public ae::Target {
public:
    explicit RepeatingTarget(std::vector<AEDesc> results)
        : results_(std::move(results))
    {
    }
    ae::Reply send(const AppleEvent&, std::chrono::milliseconds, ae::SendMode) override
    {
        const AEDesc& result = results_[next_];
        next_ = (next_ + 1) % results_.size();
        return ae::Reply::success(result);
    }

private:
    std::vector<AEDesc> results_;
    std::size_t next_ = 0;
};

// Text as it arrives in a large frame: its UTF-8 bytes kept.
AEDesc keptText(const QByteArray& utf8)
{
    const auto buffer = std::make_shared<const QByteArray>("--" + utf8);
    return AEDesc(typeUTF8Text, AEUtf8Text(buffer, 2, std::uint32_t(utf8.size())));
}

// Items of every kind an answer may hold where a number, a text or a flag is expected.
std::vector<AEDesc> oddItems()
{
    const QDateTime placed = QDateTime::fromString("2024-03-11T08:15:00Z", Qt::ISODate);
    return { AEDesc::int64(241), AEDesc::int32(-7), AEDesc::real(72.5), AEDesc::real(0),
        AEDesc::real(std::numeric_limits<double>::quiet_NaN()),
        AEDesc::real(std::numeric_limits<double>::infinity()), AEDesc::text("300"),
        AEDesc::text(""), AEDesc::text("CMYK"), keptText("CMYK"), keptText("Grüße"), keptText(""),
        AEDesc::boolean(true), AEDesc::boolean(false), AEDesc(), AEDesc::enumerated(kNothing),
        AEDesc::typeCode(kMissingValue), AEDesc::enumerated(eLinkMissing),
        AEDesc::enumerated(eLinkEmbedded), AEDesc::date(placed), AEDesc::date(placed.addSecs(61)),
        AEDesc::fileURL("/pictures/a.jpg"), AEDesc::list({ AEDesc::real(150), AEDesc::real(151) }),
        AEDesc::list(), AEDesc::list({ AEDesc::text("x") }),
        AEDesc::record({ { FourCC("abcd"), AEDesc::int32(1) } }) };
}

// A list of count items taken from the odd ones in turn, starting at `shift`.
AEDesc column(std::size_t count, std::size_t shift)
{
    const std::vector<AEDesc> odd = oddItems();
    AEDescList items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(odd[(i * 7 + shift) % odd.size()]);
    return AEDesc::list(std::move(items));
}

void expectSameGraphics(const GraphicAnswers& values, const GraphicAnswers& typed)
{
    ASSERT_EQ(typed.graphics.size(), values.graphics.size());
    EXPECT_EQ(typed.colorSpaces, values.colorSpaces);
    for (std::size_t i = 0; i < values.graphics.size(); ++i) {
        const GraphicAnswer& a = values.graphics[i];
        const GraphicAnswer& b = typed.graphics[i];
        EXPECT_EQ(b.id, a.id) << i;
        EXPECT_EQ(b.resolution, a.resolution) << i;
        EXPECT_EQ(b.effectiveResolution, a.effectiveResolution) << i;
        EXPECT_EQ(b.angle, a.angle) << i;
        EXPECT_EQ(b.scaleX, a.scaleX) << i;
        EXPECT_EQ(b.scaleY, a.scaleY) << i;
        EXPECT_EQ(b.colorSpace, a.colorSpace) << i;
        EXPECT_EQ(b.suppressed, a.suppressed) << i;
    }
}

TEST(TypedScanAnswers, GraphicsReadAsTheirValues)
{
    const struct {
        const char* name;
        std::size_t count;
        std::vector<std::size_t> missing; // replies whose list is one item short
    } cases[] = {
        { "every list", 61, {} },
        { "one graphic", 1, {} },
        { "lists too short", 40, { 1, 2, 5, 8 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids, then the lists in the order asked, the layers and the profiles.
        std::vector<AEDesc> replies;
        for (std::size_t reply = 0; reply < 11; ++reply) {
            const bool short_
                = std::find(c.missing.begin(), c.missing.end(), reply) != c.missing.end();
            replies.push_back(column(c.count - (short_ ? 1 : 0), reply * 3));
        }
        NoCallbacks callbacks;
        AEInDesignScript script(callbacks, std::make_shared<RepeatingTarget>(replies));
        const std::optional<GraphicAnswers> values
            = graphicAnswersOf(script.getAllGraphics(kInDesign));
        const BulkItem<GraphicAnswers> typed = script.allGraphicAnswers(kInDesign);
        ASSERT_TRUE(values && typed && *typed);
        expectSameGraphics(*values, **typed);
    }
}

TEST(TypedScanAnswers, NoIDsAnswerNothing)
{
    NoCallbacks callbacks;
    AEInDesignScript empty(
        callbacks, std::make_shared<RepeatingTarget>(std::vector { AEDesc::list() }));
    const BulkItem<GraphicAnswers> none = empty.allGraphicAnswers(kInDesign);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    EXPECT_FALSE(graphicAnswersOf(empty.getAllGraphics(kInDesign)));
}

// Codes and dates as the script object gives them.
const LinkReading kReading {
    [](const QVariant& item) -> std::optional<LinkStatus> {
        const std::optional<qint64> code = integerOf(item);
        return code ? std::optional(LinkStatus { *code, QString::number(*code) }) : std::nullopt;
    },
    [](LinkDates& dates, const QVariant& item) { return dates.fromText(item); },
};

TEST(TypedScanAnswers, LinksReadAsTheirValues)
{
    constexpr qsizetype kCount = 300;
    // Few distinct paths in both text forms, so that many positions share a path and some
    // share a link; the other lists of every kind.
    const std::vector<AEDesc> paths { keptText("/pictures/a.jpg"), AEDesc::text("/pictures/a.jpg"),
        keptText("/pictures/b.tif"), AEDesc::fileURL("/pictures/c.eps"),
        AEDesc::typeCode(kMissingValue), AEDesc::int32(5), keptText("") };
    const std::vector<AEDesc> statuses { AEDesc::enumerated(eLinkMissing),
        AEDesc::enumerated(FourCC("norm")), AEDesc::enumerated(eLinkOutOfDate), AEDesc(),
        AEDesc::int32(2), AEDesc::enumerated(kNothing) };
    AEDescList pathItems, statusItems;
    for (qsizetype i = 0; i < kCount; ++i) {
        pathItems.push_back(paths[std::size_t(i) % paths.size()]);
        statusItems.push_back(statuses[std::size_t(i / 11) % statuses.size()]);
    }
    const std::vector<AEDesc> replies { AEDesc::list(pathItems), AEDesc::list(statusItems),
        column(kCount, 0), column(kCount, 5), column(kCount, 2) };
    NoCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<RepeatingTarget>(replies));
    const LinksAnswer values = script.getAllItemLinks(kInDesign);
    const LinksAnswer typed = script.allItemLinks(kInDesign);
    ASSERT_TRUE(std::holds_alternative<LinkColumns>(typed));
    // One position more than the lists: it is not usable either way.
    LinkDates dates;
    BulkLinks fromValues(values, kCount + 1, dates, kReading);
    BulkLinks fromColumns(typed, kCount + 1, dates, kReading);
    const std::vector<LinkData> valueLinks = fromValues.takeDistinct();
    const std::vector<LinkData> typedLinks = fromColumns.takeDistinct();
    qsizetype usable = 0;
    for (qsizetype i = 0; i <= kCount; ++i) {
        SCOPED_TRACE(i);
        const std::optional<std::size_t> a = fromValues.indexAt(i);
        const std::optional<std::size_t> b = fromColumns.indexAt(i);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (!a)
            continue;
        ++usable;
        const LinkData& x = valueLinks[*a];
        const LinkData& y = typedLinks[*b];
        EXPECT_EQ(y.location.paths.posixPath, x.location.paths.posixPath);
        EXPECT_EQ(y.location.paths.hfsPath, x.location.paths.hfsPath);
        EXPECT_EQ(y.location.volume, x.location.volume);
        EXPECT_EQ(y.location.folder, x.location.folder);
        EXPECT_EQ(y.status.code, x.status.code);
        EXPECT_EQ(y.status.text, x.status.text);
        EXPECT_EQ(y.size, x.size);
        EXPECT_EQ(y.typeName, x.typeName);
        EXPECT_EQ(y.date.has_value(), x.date.has_value());
        if (x.date && y.date) {
            EXPECT_EQ(y.date->date, x.date->date);
            EXPECT_EQ(y.date->text, x.date->text);
        }
    }
    // The table reaches usable positions, sharing links, and unusable ones.
    EXPECT_GT(usable, kCount / 3);
    EXPECT_LT(usable, kCount);
    EXPECT_LT(typedLinks.size(), std::size_t(usable));
}

} // namespace
