#include "indesign/common/BulkAnswers.h"
#include "indesign/common/ScanAnswers.h"

#include <gtest/gtest.h>

namespace {

using namespace indesign;

const LinkReading kCodesAndTexts {
    [](const QVariant& item) -> std::optional<LinkStatus> {
        const std::optional<qint64> code = integerOf(item);
        return code ? std::optional(LinkStatus { *code, {} }) : std::nullopt;
    },
    [](LinkDates& dates, const QVariant& item) { return dates.fromText(item); },
};

// Enough distinct files for their locations to be worked out on several threads: each position
// still has the location of its own path, and the positions placing one file share its link.
TEST(BulkLinks, EachPositionHasTheLinkOfItsOwnPathHoweverManyFilesThereAre)
{
    constexpr qsizetype kCount = 6000;
    // Every third position places the file of the one before.
    const auto fileAt
        = [](qsizetype position) { return position % 3 == 2 ? position - 1 : position; };
    const auto pathAt = [&](qsizetype position) {
        const qsizetype file = fileAt(position);
        return QStringLiteral("/tmp/Jobs %1/photo-%2.jpg").arg(file % 40).arg(file);
    };
    QVariantList paths, statuses, sizes, types, dates;
    for (qsizetype i = 0; i < kCount; ++i) {
        paths << pathAt(i);
        // Some of those placings see the file with another status: a link of its own.
        statuses << qint64(i % 15 == 14 ? 2 : 1);
        sizes << qint64(1000 + fileAt(i));
        types << QStringLiteral("JPEG");
        dates << QStringLiteral("1:2:2020:3:4:5");
    }
    LinkDates linkDates;
    BulkLinks links(
        QVariantList { paths, statuses, sizes, types, dates }, kCount, linkDates, kCodesAndTexts);
    const std::vector<LinkData> distinct = links.takeDistinct();
    for (qsizetype i = 0; i < kCount; ++i) {
        const std::optional<std::size_t> link = links.indexAt(i);
        ASSERT_TRUE(link) << i;
        const LinkLocation expected = linkLocation(pathAt(i));
        const LinkLocation& location = distinct[*link].location;
        EXPECT_EQ(location.paths, expected.paths) << i;
        EXPECT_EQ(location.volume, expected.volume) << i;
        EXPECT_EQ(location.folder, expected.folder) << i;
        EXPECT_EQ(distinct[*link].status.code, i % 15 == 14 ? 2 : 1) << i;
        if (i % 3 == 2 && i % 15 != 14 && (i - 1) % 15 != 14) {
            EXPECT_EQ(links.indexAt(i - 1), link) << i;
        }
    }
}

} // namespace
