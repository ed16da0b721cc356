// Gets on object specifiers: bulk requests over every graphic, one graphic by id, tests, and
// the objects that are not there.
#include "platform/appleevents/AEDescription.h"
#include "platform/appleevents/AEErrors.h"
#include "sim/indesign/events/tests/EventsTestSupport.h"

namespace sim::indesign::test {
namespace {

// The number of graphics in the sample document, and so the length of each bulk answer about it;
// the first test lists their ids.
constexpr int kSampleGraphics = 16;

AEDesc ppi(double horizontal, double vertical)
{
    return AEDesc::list({ AEDesc::real(horizontal), AEDesc::real(vertical) });
}

// Stands in a bulk answer for a value that a graphic does not have, so the list keeps one item for
// each graphic.
AEDesc missingValue()
{
    return AEDesc::typeCode(kMissingValue);
}

// Bulk answers are parallel lists: the item at a position belongs to the graphic whose id is at
// that position in the id list. Position 5 is graphic 262, for example, and position 13 is the
// movie 300. A handler that skipped graphics without a value would shift the later items.
TEST(ObjectModelEvents, BulkGetsAnswerOneItemPerGraphicInDocumentOrder)
{
    HostedExample example;
    const ae::Reply idList = example.get(ae::property(pID, everyGraphic()), typeAEList);
    ASSERT_TRUE(idList.ok()) << idList.errorString.toStdString();
    EXPECT_EQ(idList.result,
        ids({ 241, 245, 250, 255, 260, 262, 270, 272, 275, 280, 285, 290, 295, 300, 305, 310 }));

    // One parent for each graphic, so positions in answers about frames match those of the
    // graphics. The non-printing flags of the two are separate: at position 11 the graphic has it
    // and its frame does not.
    const AEDesc frames = ae::property(pParent, everyGraphic());
    const struct {
        const char* what;
        AEDesc specifier;
        int position;
        AEDesc expected;
    } cases[] = {
        { "space", ae::property(pSpace, everyGraphic()), 5, AEDesc::text("CMYK") },
        { "no space reported", ae::property(pSpace, everyGraphic()), 13, missingValue() },
        { "actual ppi", ae::property(pActualPpi, everyGraphic()), 0, ppi(150, 150) },
        { "effective ppi", ae::property(pEffectivePpi, everyGraphic()), 0, ppi(300, 300) },
        { "no ppi of a missing file", ae::property(pActualPpi, everyGraphic()), 3, missingValue() },
        { "rotation", ae::property(pRotationAngle, everyGraphic()), 1, AEDesc::real(15) },
        { "horizontal scale", ae::property(pHorizontalScale, everyGraphic()), 5, AEDesc::real(75) },
        { "vertical scale", ae::property(pVerticalScale, everyGraphic()), 5, AEDesc::real(60) },
        { "graphic non-printing", ae::property(pNonprinting, everyGraphic()), 11,
            AEDesc::boolean(true) },
        { "frame non-printing", ae::property(pNonprinting, frames), 10, AEDesc::boolean(true) },
        { "frame printing", ae::property(pNonprinting, frames), 11, AEDesc::boolean(false) },
        { "profile", ae::property(pProfile, everyGraphic()), 2, AEDesc::text("Embedded") },
        { "frame class", ae::property(pClass, frames), 0, AEDesc::typeCode(cRectangle) },
        { "movie frame class", ae::property(pClass, frames), 13, AEDesc::typeCode(cMovie) },
        { "layer", ae::property(pName, ae::property(pItemLayer, frames)), 4,
            AEDesc::text("Background") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ae::Reply reply = example.get(c.specifier, typeAEList);
        ASSERT_TRUE(reply.ok()) << reply.errorString.toStdString();
        // Asserted before the item is read, since a shorter list would be indexed past its end.
        ASSERT_EQ(reply.result.items().size(), std::size_t(kSampleGraphics));
        EXPECT_EQ(reply.result.items()[c.position], c.expected);
    }
}

TEST(ObjectModelEvents, BulkLinkGetsAnswerFiveParallelLists)
{
    HostedExample example;
    // Makes the second document number 1, so frontDocument() in the specifiers below means it and
    // not the sample.
    ASSERT_TRUE(example.app().bringToFront("Second Layout.indd"));
    const AEDesc links = linkOf(everyGraphic());
    const ae::Reply paths = example.get(ae::property(pFilePath, links), typeAEList);
    EXPECT_EQ(paths.result,
        texts({ example.picture("harbour.jpg"), example.picture("logo.png"),
            example.picture("boats.jpg") }));
    EXPECT_EQ(example.get(ae::property(pStatus, links)).result,
        AEDesc::list({ status(kLinkNormal), status(kLinkNormal), status(kLinkMissing) }));
    // The third link's file is missing, yet its size of 2976 is answered, so that number cannot
    // come from the disk.
    EXPECT_EQ(example.get(ae::property(pSize, links)).result, ids({ 3594, 2433, 2976 }));
    EXPECT_EQ(example.get(ae::property(pLinkType, links)).result,
        texts({ "JPEG", "Portable Network Graphics (PNG)", "JPEG" }));
    const ae::Reply dates = example.get(ae::property(pDate, links));
    // Asserted first because the next check reads the item at position 1, the one for logo.png.
    ASSERT_EQ(dates.result.items().size(), 3u);
    // QDateTime compares points in time, so the expected UTC time matches in whichever zone the
    // answer is given.
    EXPECT_EQ(dates.result.items()[1].toDate(),
        QDateTime::fromString("2024-02-28T16:45:00Z", Qt::ISODate));
}

TEST(ObjectModelEvents, GraphicsWithoutALinkAnswerNothing)
{
    HostedExample example;
    // Pasted graphic 295 has no file; movie 300 keeps its file on its frame.
    EXPECT_EQ(example.get(linkOf(graphic(295))).result, AEDesc::enumerated(kNothing));
    EXPECT_EQ(example.get(linkOf(graphic(300))).result, AEDesc::enumerated(kNothing));
    // The parent takes the place of the graphic in the specifier, since the link of a movie is
    // reached through its frame.
    const AEDesc movieLink = linkOf(ae::property(pParent, graphic(300)));
    EXPECT_EQ(example.get(ae::property(pFilePath, movieLink)).result,
        AEDesc::text(example.picture("media/clip.mp4")));
    EXPECT_EQ(example.get(ae::property(pLinkType, movieLink)).result, AEDesc::text("MP4"));

    // A property of nothing, alone or in bulk, is no object.
    EXPECT_EQ(
        example.get(ae::property(pFilePath, linkOf(graphic(295)))).errorNumber, errAENoSuchObject);
    // A missing ppi leaves a gap marker in a bulk answer, but here one graphic without a link
    // fails the whole get.
    EXPECT_EQ(example.get(ae::property(pFilePath, linkOf(everyGraphic()))).errorNumber,
        errAENoSuchObject);
    // The references a get of objects answers name them again.
    const ae::Reply links = example.get(linkOf(everyGraphic()), typeAEList);
    // Getting the links themselves succeeds where getting their paths failed: graphic 295, at
    // position 12, answers nothing as its item.
    ASSERT_EQ(links.result.items().size(), std::size_t(kSampleGraphics));
    EXPECT_EQ(links.result.items()[12], AEDesc::enumerated(kNothing));
    EXPECT_EQ(example.get(ae::property(pFilePath, links.result.items()[0])).result,
        AEDesc::text(example.picture("harbour.jpg")));
}

TEST(ObjectModelEvents, OneGraphicAnswersItsValueAloneUnlessAListIsAskedFor)
{
    HostedExample example;
    // A test over all graphics that matches one. The single match answers the bare value 241, and
    // the same get with typeAEList answers a list of one.
    const AEDesc one = ae::whoseIDIn(everyGraphic(), { AEDesc::int32(241) });
    EXPECT_EQ(example.get(ae::property(pID, one)).result, AEDesc::int32(241));
    EXPECT_EQ(example.get(ae::property(pID, one), typeAEList).result, ids({ 241 }));
    // A list-valued property of one graphic stays the flat pair, as the clients expect.
    EXPECT_EQ(example.get(ae::property(pActualPpi, one), typeAEList).result, ppi(150, 150));
    // Naming the graphic by id instead of by a test gives the same pair.
    EXPECT_EQ(example.get(ae::property(pActualPpi, graphic(241))).result, ppi(150, 150));
    // The requested type is applied to the finished value: the integer 241 becomes the text "241",
    // while an alias cannot be made from it and the get fails with a coercion error.
    EXPECT_EQ(
        example.get(ae::property(pID, graphic(241)), typeUTF8Text).result, AEDesc::text("241"));
    EXPECT_EQ(
        example.get(ae::property(pID, graphic(241)), typeAlias).errorNumber, errAECoercionFail);
}

TEST(ObjectModelEvents, TestsChooseGraphicsInDocumentOrder)
{
    HostedExample example;
    // Stands for the graphic under test, so a property of it inside a comparison is read anew for
    // each candidate.
    const AEDesc it = ae::examined();
    // The first case asks for 310 before 241 and gets 241 first, so the order comes from the
    // document and not from the test. The same operator looks for an item in a list there and for
    // a piece of text in the path case.
    const struct {
        const char* what;
        AEDesc test;
        // Follows the rule for single matches: one graphic gives a bare id, such as 290, and two
        // give a list.
        AEDesc expected;
    } cases[] = {
        { "id in a list", ae::compare(kAEContains, ids({ 310, 241 }), ae::property(pID, it)),
            ids({ 241, 310 }) },
        { "equal flag",
            ae::compare(kAEEquals, ae::property(pNonprinting, it), AEDesc::boolean(true)),
            AEDesc::int32(290) },
        { "path of the link",
            ae::compare(kAEContains, ae::property(pFilePath, linkOf(it)), AEDesc::text("logo")),
            AEDesc::int32(270) },
        { "and",
            ae::logical(kAEAND,
                { ae::compare(kAEEquals, ae::property(pSpace, it), AEDesc::text("RGB")),
                    ae::compare(
                        kAEEquals, ae::property(pHorizontalScale, it), AEDesc::int32(25)) }),
            ids({ 290, 310 }) },
        { "not",
            ae::logical(kAENOT,
                { ae::compare(kAEEquals, ae::property(pClass, ae::property(pParent, it)),
                    AEDesc::typeCode(cRectangle)) }),
            AEDesc::int32(300) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Graphics that lack what a test asks about must not fail it. Graphic 295 has no link, yet
        // the path test still finds 270. Numbers compare by value: the scale is answered as a real
        // elsewhere and is matched here with the integer 25.
        const AEDesc chosen = ae::whose(cGraphic, frontDocument(), c.test);
        EXPECT_EQ(example.get(ae::property(pID, chosen)).result, c.expected);
    }
    // Tests work on documents as well; the empty container stands for the application.
    const AEDesc secondByPath = ae::whose(cDocument, {},
        ae::compare(kAEEquals, ae::property(pFilePath, it), AEDesc::text(example.secondPath)));
    EXPECT_EQ(
        example.get(ae::property(pName, secondByPath)).result, AEDesc::text("Second Layout.indd"));
}

TEST(ObjectModelEvents, UnknownDocumentsAndGraphicsAreNoSuchObject)
{
    HostedExample example;
    const AEDesc second = ae::named(cDocument, "Second Layout.indd");
    // With two documents open, the indexes 0 and 3 both miss, since counting starts at 1. Index 17
    // is one past the sixteen graphics. Graphic 241 exists in the sample but not in the second
    // document, so ids are looked up in the named document alone. A test that matches nothing is
    // an error too, not an empty list.
    const AEDesc cases[] = {
        ae::property(pName, ae::indexed(cDocument, 3)),
        ae::property(pName, ae::indexed(cDocument, 0)),
        ae::property(pName, ae::named(cDocument, "Third.indd")),
        ae::property(pID, graphic(999)),
        ae::property(pID, graphic(241, second)),
        ae::property(pID, ae::indexed(cGraphic, 17, frontDocument())),
        ae::property(pID, ae::whoseIDIn(everyGraphic(), { AEDesc::int32(999) })),
        ae::property(pName, ae::property(pItemLayer, ae::property(pParent, graphic(1)))),
        ae::property(pID, ae::property(pName, graphic(241))),
        ae::property(FourCC("zzzz"), graphic(241)),
        ae::every(cGraphic, graphic(241)),
    };
    for (const AEDesc& specifier : cases) {
        SCOPED_TRACE(ae::describe(specifier));
        const ae::Reply reply = example.get(specifier);
        EXPECT_EQ(reply.errorNumber, errAENoSuchObject);
        // The wording of the message is left open, but there must be one.
        EXPECT_FALSE(reply.errorString.isEmpty());
    }
    // The same kinds of specifier succeed when the object is there. An index of -1 counts from the
    // end, which gives 407, the last of the second document's three graphics.
    EXPECT_EQ(example.get(ae::property(pID, graphic(407, second))).result, AEDesc::int32(407));
    EXPECT_EQ(example.get(ae::property(pID, ae::indexed(cGraphic, -1, second))).result,
        AEDesc::int32(407));

    // A get without a direct object and a get of plain text have errors of their own, apart from
    // the one for objects not found.
    const ae::Reply noDirectObject = example.send(AppleEvent(kAECoreSuite, kAEGetData));
    EXPECT_EQ(noDirectObject.errorNumber, errAEParamMissed);
    const ae::Reply notASpecifier = example.get(AEDesc::text("document 1"));
    EXPECT_EQ(notASpecifier.errorNumber, errAENotAnObjSpec);
}

TEST(ObjectModelEvents, ApplicationAndDocumentProperties)
{
    HostedExample example;
    // A property without a container is one of the application itself.
    EXPECT_EQ(example.get(ae::property(pVersion)).result, AEDesc::text("11.0.0"));
    EXPECT_EQ(example.get(ae::property(pName)).result, AEDesc::text("Adobe InDesign CC 2015"));
    EXPECT_EQ(example.get(ae::property(pModalState)).result, AEDesc::boolean(false));
    // Changed directly on the model, without an event, so the next get has to read the present
    // state.
    example.app().setModalDialogOpen(true);
    EXPECT_EQ(example.get(ae::property(pModalState)).result, AEDesc::boolean(true));

    // Documents are answered front to back, so the sample comes first although it was opened last.
    EXPECT_EQ(example.get(ae::property(pFilePath, ae::every(cDocument))).result,
        texts({ example.samplePath, example.secondPath }));
    EXPECT_EQ(example.get(ae::property(pFilePath, ae::property(pActiveDocument))).result,
        AEDesc::text(example.samplePath));
    // A get of an object answers a specifier for it, and a document is given by its name, not by
    // its position.
    EXPECT_EQ(example.get(ae::property(pActiveDocument)).result,
        ae::named(cDocument, "Sample Layout.indd"));
}

TEST(ObjectModelEvents, CountsDocumentsAndGraphics)
{
    HostedExample example;
    // Builds the count event by hand because get() and set() do not carry the class to be counted.
    const auto count = [&](AEDesc container, DescType elementClass) {
        AppleEvent counting = event(kAECoreSuite, kAECountElements, std::move(container));
        counting.putParam(keyAEObjectClass, AEDesc::typeCode(elementClass));
        return example.send(counting);
    };
    // An empty container is left out by event(), so the count is of the application's own
    // documents.
    EXPECT_EQ(count({}, cDocument).result, AEDesc::int32(2));
    EXPECT_EQ(count(frontDocument(), cGraphic).result, AEDesc::int32(kSampleGraphics));
    EXPECT_EQ(count(ae::indexed(cDocument, 2), cGraphic).result, AEDesc::int32(3));
    // Counting in a document that is not open is an error, not a count of 0.
    EXPECT_EQ(count(ae::indexed(cDocument, 3), cGraphic).errorNumber, errAENoSuchObject);
    // Without a class the direct object is what is counted.
    EXPECT_EQ(example.send(event(kAECoreSuite, kAECountElements, everyGraphic())).result,
        AEDesc::int32(kSampleGraphics));
}

} // namespace
} // namespace sim::indesign::test
