// Link statuses seen through events as the picture files change, and the commands on links:
// relink (with the new ids some documents give), update, embed.
#include "platform/appleevents/AEErrors.h"
#include "platform/filemanager/HFSPath.h"
#include "sim/indesign/events/tests/EventsTestSupport.h"
#include "sim/indesign/model/Errors.h"

#include <QFile>

namespace sim::indesign::test {
namespace {

// Hands back the reply's result alone, so the error number of a failed get is not seen by the
// caller.
AEDesc statusOf(HostedExample& example, qint64 id, AEDesc document = frontDocument())
{
    return example.get(ae::property(pStatus, linkOf(graphic(id, std::move(document))))).result;
}

AEDesc second()
{
    return ae::named(cDocument, "Second Layout.indd");
}

TEST(LinkEvents, StatusFollowsThePictureFileOnDisk)
{
    // The first four checks fix the prepared state, with one graphic for each of the four
    // statuses.
    HostedExample example;
    const QString harbour = example.picture("harbour.jpg");
    EXPECT_EQ(statusOf(example, 241), status(kLinkNormal));
    EXPECT_EQ(statusOf(example, 250), status(kLinkOutOfDate));
    EXPECT_EQ(statusOf(example, 255), status(kLinkMissing));
    EXPECT_EQ(statusOf(example, 290), status(kLinkEmbedded));

    // Graphic 241 of the sample and 401 of the second document link this same file, so one change
    // of its time puts both out of date, with no command sent in between.
    ASSERT_TRUE(setFileModificationTime(harbour, QDateTime::currentDateTimeUtc().addSecs(-5)));
    EXPECT_EQ(statusOf(example, 241), status(kLinkOutOfDate));
    EXPECT_EQ(statusOf(example, 401, second()), status(kLinkOutOfDate));

    ASSERT_TRUE(QFile::remove(harbour));
    EXPECT_EQ(statusOf(example, 241), status(kLinkMissing));
    // The second document's graphics 401, 405 and 407 link harbour.jpg, logo.png and boats.jpg in
    // that order. There is no boats.jpg from the start, so the third item is missing as well.
    EXPECT_EQ(example.get(ae::property(pStatus, linkOf(everyGraphic(second())))).result,
        AEDesc::list({ status(kLinkMissing), status(kLinkNormal), status(kLinkMissing) }));
}

TEST(LinkEvents, EachBulkGetReadsTheDiskAfresh)
{
    HostedExample example;
    // The same specifier is sent three times, so a status kept from an earlier get would show as a
    // wrong item.
    const AEDesc statuses = ae::property(pStatus, linkOf(everyGraphic(second())));
    EXPECT_EQ(example.get(statuses).result,
        AEDesc::list({ status(kLinkNormal), status(kLinkNormal), status(kLinkMissing) }));

    const QString harbour = example.picture("harbour.jpg");
    ASSERT_TRUE(setFileModificationTime(harbour, QDateTime::currentDateTimeUtc().addSecs(-5)));
    // The copy gives the third link a file where there was none. Its status goes from missing to
    // out of date, not to normal.
    ASSERT_TRUE(QFile::copy(harbour, example.picture("boats.jpg")));
    EXPECT_EQ(example.get(statuses).result,
        AEDesc::list({ status(kLinkOutOfDate), status(kLinkNormal), status(kLinkOutOfDate) }));

    // The copy does not depend on its source: removing harbour.jpg changes the first status and
    // leaves the third.
    ASSERT_TRUE(QFile::remove(harbour));
    EXPECT_EQ(example.get(statuses).result,
        AEDesc::list({ status(kLinkMissing), status(kLinkNormal), status(kLinkOutOfDate) }));
}

TEST(LinkEvents, UpdateRecordsTheFileAsItIsNow)
{
    HostedExample example;
    ASSERT_TRUE(setFileModificationTime(
        example.picture("harbour.jpg"), QDateTime::currentDateTimeUtc().addSecs(-5)));

    const ae::Reply updated = example.command(kUpdate, graphic(241));
    // The reply of an update is the id of the graphic, which this document keeps.
    EXPECT_EQ(updated.result, AEDesc::int32(241));
    EXPECT_EQ(statusOf(example, 241), status(kLinkNormal));
    // 245 links the same file and was not updated.
    EXPECT_EQ(statusOf(example, 245), status(kLinkOutOfDate));
    // Checks that the change callback ran, not how often.
    EXPECT_GT(example.changes, 0);

    // Four refusals with their own errors: 255 links a missing file, 290 is embedded, 999 is not
    // in the document, and the last specifier gives many graphics where the command takes one.
    EXPECT_EQ(example.command(kUpdate, graphic(255)).errorNumber, kFileNotFoundErr);
    EXPECT_EQ(example.command(kUpdate, graphic(290)).errorNumber, kEventFailedErr);
    EXPECT_EQ(example.command(kUpdate, graphic(999)).errorNumber, errAENoSuchObject);
    EXPECT_EQ(example.command(kUpdate, everyGraphic()).errorNumber, errAEEventFailed);
}

TEST(LinkEvents, RelinkKeepsTheIdOrGivesANewOneAsTheDocumentSays)
{
    HostedExample example;
    const QString logo = example.picture("logo.png");

    // The sample keeps ids; the file may also be named by its HFS path.
    const auto hfs = HFSPathFromPOSIXPath(logo);
    ASSERT_TRUE(hfs);
    // Graphic 255 starts with its file missing, so the normal status below shows that the new file
    // was taken.
    const ae::Reply kept = example.command(kRelink, graphic(255), AEDesc::text(*hfs));
    ASSERT_TRUE(kept.ok()) << kept.errorString.toStdString();
    EXPECT_EQ(kept.result, AEDesc::int32(255));
    EXPECT_EQ(statusOf(example, 255), status(kLinkNormal));
    // The file was given as an HFS path but is read back as a POSIX path.
    EXPECT_EQ(
        example.get(ae::property(pFilePath, linkOf(graphic(255)))).result, AEDesc::text(logo));

    // The second document renumbers: the old id is gone, the selection follows the graphic.
    ASSERT_TRUE(example.set(ae::property(pSelection, second()), graphic(407, second())).ok());
    const ae::Reply renumbered
        = example.command(kRelink, graphic(407, second()), AEDesc::fileURL(logo));
    ASSERT_TRUE(renumbered.ok()) << renumbered.errorString.toStdString();
    EXPECT_EQ(renumbered.result, AEDesc::int32(408));
    EXPECT_EQ(
        example.get(ae::property(pID, graphic(407, second()))).errorNumber, errAENoSuchObject);
    EXPECT_EQ(statusOf(example, 408, second()), status(kLinkNormal));
    EXPECT_EQ(example.get(ae::property(pID, ae::property(pSelection, second()))).result,
        AEDesc::int32(408));
    // Just the relinked graphic is renumbered: 407 became 408, while 401 and 405 keep their ids.
    EXPECT_EQ(
        example.get(ae::property(pID, everyGraphic(second()))).result, ids({ 401, 405, 408 }));
}

TEST(LinkEvents, RelinkRefusesWhatItCannotLinkAndChangesNothing)
{
    HostedExample example;
    const AEDesc path = ae::property(pFilePath, linkOf(graphic(241)));
    // Read before and after the whole table, so a refused relink that still altered the link of
    // 241 would show at the end.
    const AEDesc before = example.get(path).result;
    const struct {
        const char* what;
        AEDesc object;
        AEDesc to;
        int error;
    } cases[] = {
        { "missing file", graphic(241), AEDesc::fileURL(example.picture("none.jpg")),
            kFileNotFoundErr },
        { "relative path text", graphic(241), AEDesc::text("pictures/logo.png"),
            errAEWrongDataType },
        { "not a path", graphic(241), AEDesc::int32(5), errAEWrongDataType },
        { "no file given", graphic(241), {}, errAEParamMissed },
        { "unknown graphic", graphic(999), AEDesc::fileURL(example.picture("logo.png")),
            errAENoSuchObject },
        { "graphic without a link", graphic(295), AEDesc::fileURL(example.picture("logo.png")),
            errAENoSuchObject },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the "no file given" case the empty descriptor is left out by command(), so the
        // handler finds no parameter at all.
        EXPECT_EQ(example.command(kRelink, c.object, c.to).errorNumber, c.error);
    }
    EXPECT_EQ(example.get(path).result, before);
}

TEST(LinkEvents, EmbedMarksTheLinkEmbedded)
{
    HostedExample example;
    // The command is given the link here and the graphic itself further down; both forms reach the
    // same link.
    ASSERT_TRUE(example.command(kEmbed, linkOf(graphic(260))).ok());
    EXPECT_EQ(statusOf(example, 260), status(kLinkEmbedded));
    // Embedded pictures stay embedded when their file goes.
    ASSERT_TRUE(QFile::remove(example.picture("poster.tif")));
    EXPECT_EQ(statusOf(example, 260), status(kLinkEmbedded));
    // A link whose file is missing cannot be embedded, and the refused command leaves its status
    // as it was.
    EXPECT_EQ(example.command(kEmbed, graphic(255)).errorNumber, kFileNotFoundErr);
    EXPECT_EQ(statusOf(example, 255), status(kLinkMissing));
}

} // namespace
} // namespace sim::indesign::test
