// Bulk gets over a document of many graphics sharing their files: each answer in the list is
// the one the graphic gets asked alone, the files read as they are at the time of asking.
#include "sim/common/FileStamp.h"
#include "sim/indesign/events/tests/EventsTestSupport.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QFile>

namespace sim::indesign::test {
namespace {

// With 150 files each one is placed four times: file 7 by graphics 7, 157, 307 and 457.
constexpr int kGraphics = 600;
constexpr int kFiles = 150; // enough to be read on several threads
constexpr int kMissingFile = 7;
constexpr int kChangedFile = 11;

// Since 150 is a multiple of 50, the graphics sharing a file agree: those of files 3, 53 and 103
// are embedded. The removed file 7 and the changed file 11 are therefore placed by linked graphics
// only.
bool embeds(int graphic)
{
    return graphic % 50 == 3;
}

// Graphic i places file i % kFiles; a few are embedded.
struct ManyGraphics {
    // The order of the members matters: the target is built from the host's handlers, and the tree
    // is destroyed last, after the host that works on its files.
    testsupport::FixtureTree tree;
    HostedInDesign host;
    ae::InProcessTarget target { host.handlers() };

    ManyGraphics()
    {
        Document document;
        document.name = QStringLiteral("Many.indd");
        document.path = tree.path("Many.indd");
        document.layers << Layer { QStringLiteral("Pictures") };
        document.spreads << Spread { { Page { QStringLiteral("1"), {} } } };
        QList<Link> links;
        for (int f = 0; f < kFiles; ++f) {
            // The sizes vary with the file, so that an answer taken from a neighbour's file shows:
            // file 7 is 15 by 13 pixels, file 8 is 16 by 14.
            const QString path = tree.add(
                QStringLiteral("pictures/p%1.png").arg(f), pngBytes(8 + f % 40, 6 + f % 30));
            const auto stamp = fileStamp(path);
            // The link records the stamp the file has now, which makes its status normal until a
            // test touches the file.
            links << Link { path, stamp->modified, stamp->size, QStringLiteral("PNG"), false };
        }
        for (int i = 0; i < kGraphics; ++i) {
            Graphic graphic;
            graphic.id = 100 + i;
            graphic.placement.layer = QStringLiteral("Pictures");
            graphic.placedSize = QSizeF(20 + i % 70, 10 + i % 50);
            graphic.link = links[i % kFiles];
            graphic.link->embedded = embeds(i);
            document.graphics << graphic;
        }
        // The document goes through the disk and is opened as any other would be. A constructor
        // cannot use the fatal assertions, so a failure is thrown.
        if (!writeDocument(document, JsonLayout::compact)
            || !host.application().open(document.path))
            throw std::runtime_error("cannot open the generated document");
    }

    Document& document() { return host.application().documentAt(0).value()->document; }
    QString file(int f) const { return tree.path(QStringLiteral("pictures/p%1.png").arg(f)); }

    ae::Reply get(AEDesc specifier)
    {
        return target.send(event(kAECoreSuite, kAEGetData, std::move(specifier)));
    }
};

// Embedding is asked about first because it decides the status whatever the state of the file.
FourCharCode expectedStatus(int graphic)
{
    if (embeds(graphic))
        return kLinkEmbedded;
    switch (graphic % kFiles) {
    case kMissingFile:
        return kLinkMissing;
    case kChangedFile:
        return kLinkOutOfDate;
    default:
        return kLinkNormal;
    }
}

TEST(BulkFiles, EachItemIsTheGraphicsOwnAnswerFromTheDiskAsItIsNow)
{
    ManyGraphics many;
    // After the document was read: the answers must come from the disk as it is now.
    ASSERT_TRUE(QFile::remove(many.file(kMissingFile)));
    QFile changed(many.file(kChangedFile));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The file becomes older than the link's record, not newer, and still has to count as out of
    // date.
    ASSERT_TRUE(changed.setFileTime(
        QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
    changed.close();
    // A path equal to another's but not sharing its string, as after a relink.
    Graphic& relinked = many.document().graphics[kFiles + 1];
    // Building the string from its characters makes a copy with data of its own. Graphic 151 then
    // names file 1 by an equal path that a lookup by data alone would not recognise.
    relinked.link->path = QString(relinked.link->path.constData(), relinked.link->path.size());

    const struct {
        const char* what;
        DescType property;
        bool ofLink;
    } cases[] = {
        { "status", pStatus, true },
        { "path", pFilePath, true },
        { "actual ppi", pActualPpi, false },
        { "effective ppi", pEffectivePpi, false },
    };
    const auto expectEachGraphicsOwn = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto of = [&](AEDesc graphics) {
                return ae::property(c.property, c.ofLink ? linkOf(std::move(graphics)) : graphics);
            };
            const ae::Reply bulk = many.get(of(everyGraphic()));
            ASSERT_TRUE(bulk.ok()) << bulk.errorString.toStdString();
            // Missing files must not shorten the list; this is fatal because the items are indexed
            // below.
            ASSERT_EQ(bulk.result.items().size(), std::size_t(kGraphics));
            for (int i = 0; i < kGraphics; ++i) {
                SCOPED_TRACE(i);
                const GraphicId id = many.document().graphics[i].id;
                // Each single get is a request of its own and reads the disk again, so it checks
                // the shared reads of the bulk get independently. The id is taken from the
                // document each time, as the order changes between rounds.
                ASSERT_EQ(bulk.result.items()[i], many.get(of(graphic(id))).result);
            }
        }
    };
    expectEachGraphicsOwn();
    // The graphics change between requests: one placed anew from another file, two swapped.
    QList<Graphic>& graphics = many.document().graphics;
    graphics[20].link = graphics[30].link;
    graphics[20].link->path
        = QString(graphics[30].link->path.constData(), graphics[30].link->path.size());
    // Anything remembered by position from the first round would now give graphics 40 and 41 each
    // other's answers.
    graphics.swapItemsAt(40, 41);
    {
        SCOPED_TRACE("after the changes");
        expectEachGraphicsOwn();
    }
    // The order and the file of graphic 20 are put back, as expectedStatus works from the index
    // alone; graphic 170 still places file 20.
    graphics.swapItemsAt(40, 41);
    graphics[20].link = graphics[20 + kFiles].link;

    const AEDescList statuses
        = many.get(ae::property(pStatus, linkOf(everyGraphic()))).result.items();
    const AEDescList ppis = many.get(ae::property(pActualPpi, everyGraphic())).result.items();
    for (int i = 0; i < kGraphics; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(statuses[i], status(expectedStatus(i)));
        // Only a missing file leaves the ppi out; graphics that are embedded or whose file changed
        // still have one.
        EXPECT_EQ(ppis[i].isList(), i % kFiles != kMissingFile);
    }
}

TEST(BulkFiles, TheNextRequestSeesAFileThatCameBack)
{
    ManyGraphics many;
    const QString missing = many.file(kMissingFile);
    // The bytes are taken before the file is removed, so that the same picture can be put back.
    const QByteArray bytes = [&] {
        QFile file(missing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(missing));
    const AEDesc ppi = ae::property(pEffectivePpi, everyGraphic());
    // Graphic 7 is the first to place file 7, so the file's number serves as the index.
    EXPECT_EQ(many.get(ppi).result.items()[kMissingFile], AEDesc::typeCode(kMissingValue));
    QFile back(missing);
    ASSERT_TRUE(back.open(QIODevice::WriteOnly) && back.write(bytes) == bytes.size());
    // Closing flushes the bytes to the disk before the next request looks at the file.
    back.close();
    // The same descriptor is sent again: a missing result kept from the first request, or an empty
    // pixel size kept by the application, would fail here.
    EXPECT_TRUE(many.get(ppi).result.items()[kMissingFile].isList());
}

} // namespace
} // namespace sim::indesign::test
