// The document-level commands and the actions on one graphic besides its link.
#include "platform/appleevents/AEErrors.h"
#include "sim/indesign/events/tests/EventsTestSupport.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace sim::indesign::test {
namespace {

// The names come front document first. A list is asked for explicitly because a single open
// document would otherwise answer its bare name, which has no items to walk.
QStringList documentNames(HostedExample& example)
{
    const ae::Reply names = example.get(ae::property(pName, ae::every(cDocument)), typeAEList);
    QStringList list;
    for (const AEDesc& name : names.result.items())
        list << *name.toText();
    return list;
}

TEST(CommandEvents, PrintStatusSetsTheGraphicsFlagsAsTheClientsExpect)
{
    HostedExample example;
    const AEDesc flag = ae::property(pNonprinting, graphic(285));
    // The frame is reached through its graphic, and its flag is used here to watch what setting
    // the graphic's flag does to it.
    const AEDesc frameFlag = ae::property(pNonprinting, ae::property(pParent, graphic(285)));
    ASSERT_TRUE(example.set(flag, AEDesc::boolean(true)).ok());
    EXPECT_EQ(example.get(flag).result, AEDesc::boolean(true));
    // Hiding the graphic from print must leave the frame nonprinting too, though only the graphic
    // was named.
    EXPECT_EQ(example.get(frameFlag).result, AEDesc::boolean(true));
    // Printing a graphic makes its frame print as well.
    ASSERT_TRUE(example.set(flag, AEDesc::boolean(false)).ok());
    EXPECT_EQ(example.get(flag).result, AEDesc::boolean(false));
    EXPECT_EQ(example.get(frameFlag).result, AEDesc::boolean(false));

    EXPECT_EQ(
        example.set(ae::property(pNonprinting, graphic(999)), AEDesc::boolean(true)).errorNumber,
        errAENoSuchObject);
    // Text is not taken for a boolean; the failure is one of coercion, apart from the missing
    // graphic above and the read-only id below.
    EXPECT_EQ(example.set(flag, AEDesc::text("yes")).errorNumber, errAECoercionFail);
    EXPECT_EQ(example.set(ae::property(pID, graphic(285)), AEDesc::int32(1)).errorNumber,
        errAENotModifiable);
    // The frame's flag can be read but not set: it changes only along with its graphic's.
    EXPECT_EQ(example.set(frameFlag, AEDesc::boolean(true)).errorNumber, errAENotModifiable);
}

TEST(CommandEvents, SelectionAndRevealAnswerTheSelectedIds)
{
    HostedExample example;
    const AEDesc selection = ae::property(pSelection, frontDocument());
    // With nothing selected, the ids are an empty list and not an error.
    EXPECT_EQ(example.get(ae::property(pID, selection)).result, AEDesc::list());
    const ae::Reply selected = example.set(selection, AEDesc::list({ graphic(245), graphic(241) }));
    ASSERT_TRUE(selected.ok()) << selected.errorNumber << selected.errorString.toStdString();
    // The ids come back in the order they were selected, 245 before 241, not sorted.
    EXPECT_EQ(example.get(ae::property(pID, selection)).result, ids({ 245, 241 }));

    ASSERT_TRUE(example.send(event(kAEMiscStandards, kAEMakeObjectsVisible, graphic(270))).ok());
    // Revealing replaces the selection instead of adding to it. The list type is requested because
    // one selected graphic would otherwise answer a bare number.
    EXPECT_EQ(example.get(ae::property(pID, selection), typeAEList).result, ids({ 270 }));
    EXPECT_EQ(example.document(0).shownGraphic, 270);

    EXPECT_EQ(
        example.send(event(kAEMiscStandards, kAEMakeObjectsVisible, graphic(999))).errorNumber,
        errAENoSuchObject);
    // Graphic 401 exists, but in the second document, so selecting it in the front one is a wrong
    // kind of value and not a missing object.
    const AEDesc otherDocumentsGraphic = graphic(401, ae::indexed(cDocument, 2));
    EXPECT_EQ(example.set(selection, otherDocumentsGraphic).errorNumber, errAEWrongDataType);
    // The refused set left the selection as it was; asked without a type, the single id comes as a
    // number, not a list.
    EXPECT_EQ(example.get(ae::property(pID, selection)).result, AEDesc::int32(270));
}

TEST(CommandEvents, DocumentGlobalsListPagesSpreadsAndMastersWithTheirGraphics)
{
    HostedExample example;
    // No document is named, so the front one answers; the second is named explicitly further down.
    const ae::Reply reply = example.send(AppleEvent(kInDesignSuite, kDocumentGlobals));
    ASSERT_TRUE(reply.ok()) << reply.errorString.toStdString();
    const AEDesc& globals = reply.result;
    EXPECT_EQ(*globals.field(pName), AEDesc::text("Sample Layout.indd"));
    EXPECT_EQ(*globals.field(keyHorizontalUnits), AEDesc::int32(1));
    EXPECT_EQ(*globals.field(keyVerticalUnits), AEDesc::int32(1));

    const AEDescList& pages = globals.field(keyPages)->items();
    // The pages of all spreads are in one flat list, in document order.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(*pages[0].field(keyGraphicIDs), ids({ 241, 290 }));
    // The fourth page is named "1" under the prefix "B-": numbering starts again with its section,
    // so a page's name is not its position.
    EXPECT_EQ(*pages[3].field(pName), AEDesc::text("1"));
    EXPECT_EQ(*pages[3].field(keySectionPrefix), AEDesc::text("B-"));
    EXPECT_EQ(*pages[3].field(keyGraphicIDs), ids({ 262, 275 }));

    const AEDescList& spreads = globals.field(keySpreads)->items();
    ASSERT_EQ(spreads.size(), 3u);
    EXPECT_EQ(*spreads[1].field(keyFirstPage), AEDesc::int32(2));
    EXPECT_EQ(*spreads[1].field(keyGraphicIDs), ids({ 285 }));
    // The first page is counted by position: the spreads start at pages 1, 2 and 4, although page
    // 4 is named "1".
    EXPECT_EQ(*spreads[2].field(keyFirstPage), AEDesc::int32(4));

    const AEDescList& masters = globals.field(keyMasterSpreads)->items();
    ASSERT_EQ(masters.size(), 2u);
    EXPECT_EQ(*masters[1].field(pName), AEDesc::text("B-Master"));
    EXPECT_EQ(*masters[1].field(keyGraphicIDs), ids({ 305 }));

    const ae::Reply ofSecond = example.send(
        event(kInDesignSuite, kDocumentGlobals, ae::named(cDocument, "Second Layout.indd")));
    // The units differ from those of the front document, which shows that the named document was
    // the one asked.
    EXPECT_EQ(*ofSecond.result.field(keyHorizontalUnits), AEDesc::int32(0));
    // Only two documents are open, so an index of 5 names nothing.
    EXPECT_EQ(example.send(event(kInDesignSuite, kDocumentGlobals, ae::indexed(cDocument, 5)))
                  .errorNumber,
        errAENoSuchObject);
}

TEST(CommandEvents, TranslateKeyStringAnswersTheHostsText)
{
    HostedExample example;
    AppleEvent translate(kInDesignSuite, kTranslateKeyString);
    translate.putParam(keyFor, AEDesc::text("$ID/CMSUseDocDefault"));
    EXPECT_EQ(example.send(translate).result, AEDesc::text("Use Document Default"));
    // Putting the parameter again replaces the first key, so the same event now asks for an
    // unknown one. That is a missing object, while leaving the key out altogether is a missing
    // parameter.
    translate.putParam(keyFor, AEDesc::text("$ID/NoSuchKey"));
    EXPECT_EQ(example.send(translate).errorNumber, errAENoSuchObject);
    EXPECT_EQ(example.send(AppleEvent(kInDesignSuite, kTranslateKeyString)).errorNumber,
        errAEParamMissed);
}

TEST(CommandEvents, ExportsWriteJPEGFilesAndNeverReplaceOneUnasked)
{
    HostedExample example;
    const QString folder = example.tree.addFolder("exports");
    const ae::Reply first = example.command(kExportForWeb, graphic(241), AEDesc::fileURL(folder));
    ASSERT_TRUE(first.ok()) << first.errorString.toStdString();
    const ae::Reply again = example.command(kExportForWeb, graphic(245), AEDesc::fileURL(folder));
    ASSERT_TRUE(again.ok());
    // Two exports into one folder must end up under different names, or the second would have
    // overwritten the first.
    EXPECT_NE(first.result, again.result);
    for (const ae::Reply* reply : { &first, &again }) {
        // A list whose item 0 names the file written into the folder.
        ASSERT_TRUE(reply->result.isList());
        ASSERT_EQ(reply->result.items().size(), 1u);
        // The reply holds a name relative to the folder, so it has to be joined to the folder
        // before the file can be opened.
        const QString file = QDir(folder).filePath(*reply->result.items()[0].toText());
        // The reader gives an empty format for a file it cannot open, so this also checks that the
        // export wrote one.
        EXPECT_EQ(QImageReader(file).format(), "jpeg") << file.toStdString();
    }
    // A folder that does not exist is reported, not created.
    EXPECT_EQ(
        example.command(kExportForWeb, graphic(241), AEDesc::fileURL(folder + "/none")).errorNumber,
        kFolderNotFoundErr);
    EXPECT_EQ(example.command(kExportForWeb, graphic(999), AEDesc::fileURL(folder)).errorNumber,
        errAENoSuchObject);
}

TEST(CommandEvents, ExportAsJPGToTheFileNamedWithoutShowingOptions)
{
    HostedExample example;
    const QString noDisk = example.tree.path("pasted.jpg");
    example.tree.add("pasted.jpg", "an older export");
    // Sends one export with each parameter left out when it is not given, and answers only the
    // error number, which is zero on success.
    const auto exporting
        = [&](std::optional<AEDesc> format, std::optional<AEDesc> showing, bool withFile = true) {
              AppleEvent sent = event(kInDesignSuite, kExport, graphic(295));
              if (withFile)
                  sent.putParam(keyTo, AEDesc::fileURL(noDisk));
              if (format)
                  sent.putParam(keyFormat, *format);
              if (showing)
                  sent.putParam(keyShowingOptions, *showing);
              return example.send(sent).errorNumber;
          };
    // The format may be an enumerator or text in lower case. Leaving out the showing options
    // counts as false, but leaving out the format is an error. A known parameter with an
    // unsupported value, such as "PDF" or showing the options, fails the event, while text where a
    // boolean belongs is a wrong type.
    const struct {
        std::optional<AEDesc> format;
        std::optional<AEDesc> showing;
        int error;
    } cases[] = {
        { AEDesc::enumerated(kFormatJPG), AEDesc::boolean(false), noErr },
        { AEDesc::text("jpg"), std::nullopt, noErr },
        { std::nullopt, AEDesc::boolean(false), errAEParamMissed },
        { AEDesc::text("PDF"), AEDesc::boolean(false), kEventFailedErr },
        { AEDesc::enumerated(kFormatJPG), AEDesc::boolean(true), kEventFailedErr },
        { AEDesc::enumerated(kFormatJPG), AEDesc::text("no"), errAEWrongDataType },
    };
    for (const auto& c : cases) {
        // The file is removed before each case, so that its presence afterwards can only come from
        // that case's export.
        QFile::remove(noDisk);
        EXPECT_EQ(exporting(c.format, c.showing), c.error);
        // The file must be there exactly when the export succeeded; a refused export leaves
        // nothing behind.
        EXPECT_EQ(QFileInfo::exists(noDisk), c.error == noErr);
    }
    // The file is replaced.
    example.tree.add("pasted.jpg", "an older export");
    // The file holds plain text at this point, so finding a JPEG afterwards proves it was
    // replaced. Unlike an export into a folder, this one names its file and may overwrite it.
    ASSERT_EQ(exporting(AEDesc::enumerated(kFormatJPG), AEDesc::boolean(false)), noErr);
    EXPECT_EQ(QImageReader(noDisk).format(), "jpeg");
    // The format alone is not enough: without a destination nothing can be written.
    EXPECT_EQ(exporting(AEDesc::enumerated(kFormatJPG), std::nullopt, false), errAEParamMissed);
}

TEST(CommandEvents, DocumentsComeToTheFrontCloseAndOpen)
{
    HostedExample example;
    const AEDesc active = ae::property(pActiveDocument);
    // Setting the active document reorders the open ones, which the list of names shows, front
    // first.
    ASSERT_TRUE(example.set(active, ae::named(cDocument, "Second Layout.indd")).ok());
    EXPECT_EQ(documentNames(example), (QStringList { "Second Layout.indd", "Sample Layout.indd" }));
    EXPECT_EQ(
        example.set(active, ae::named(cDocument, "Third.indd")).errorNumber, errAENoSuchObject);
    // Two documents match, and only one can be in front, so the value is refused instead of the
    // first being taken.
    EXPECT_EQ(example.set(active, ae::every(cDocument)).errorNumber, errAEWrongDataType);
    // The older dictionaries' code names the same property.
    const AEDesc olderActive = ae::property(pActiveDocumentOlder);
    ASSERT_TRUE(example.set(olderActive, ae::named(cDocument, "Sample Layout.indd")).ok());
    EXPECT_EQ(
        example.get(ae::property(pName, olderActive)).result, AEDesc::text("Sample Layout.indd"));
    // The second document has to be in front again: the close below takes the front one, and index
    // 2 has to mean the sample.
    ASSERT_TRUE(example.set(active, ae::named(cDocument, "Second Layout.indd")).ok());

    // Closing keeps what was done to the other documents.
    ASSERT_TRUE(example
                    .set(ae::property(pNonprinting, graphic(241, ae::indexed(cDocument, 2))),
                        AEDesc::boolean(true))
                    .ok());
    ASSERT_TRUE(example.send(event(kAECoreSuite, kAEClose, frontDocument())).ok());
    EXPECT_EQ(documentNames(example), (QStringList { "Sample Layout.indd" }));
    // The sample is now in front, so the graphic is found without naming a document. Its flag was
    // never saved, so it can only have survived in memory.
    EXPECT_EQ(example.get(ae::property(pNonprinting, graphic(241))).result, AEDesc::boolean(true));

    ASSERT_TRUE(example
                    .send(event(kCoreEventClass, kAEOpenDocuments,
                        AEDesc::list({ AEDesc::fileURL(example.secondPath) })))
                    .ok());
    // An opened document goes to the front, ahead of those already open.
    EXPECT_EQ(documentNames(example), (QStringList { "Second Layout.indd", "Sample Layout.indd" }));
    // A lone brace is incomplete JSON, so the file exists but cannot be parsed. The event takes a
    // single file here and a list above.
    const QString bad = example.tree.add("Bad.indd", "{");
    EXPECT_EQ(
        example.send(event(kCoreEventClass, kAEOpenDocuments, AEDesc::fileURL(bad))).errorNumber,
        kCorruptDocumentErr);

    // One specifier names both documents, so the close has to reach each of them even as the list
    // of open ones shrinks.
    ASSERT_TRUE(example.send(event(kAECoreSuite, kAEClose, ae::every(cDocument))).ok());
    EXPECT_EQ(example.app().documentCount(), 0);
    // With no document open, the active document is a missing object, not an empty answer.
    EXPECT_EQ(example.get(ae::property(pName, ae::property(pActiveDocument))).errorNumber,
        errAENoSuchObject);
}

TEST(CommandEvents, SaveWritesTheDocumentBack)
{
    HostedExample example;
    const QString logo = example.picture("logo.png");
    // The relink gives the save something to write that the file on the disk does not have yet.
    ASSERT_TRUE(example.command(kRelink, graphic(241), AEDesc::fileURL(logo)).ok());
    ASSERT_TRUE(example.send(AppleEvent(kAECoreSuite, kAESave)).ok());
    // The file is read directly, past the running application, so a change held only in memory
    // would not pass.
    const Result<Document> saved = readDocument(example.samplePath);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value().findGraphic(241)->link->path, logo);
    // The count guards against a save that writes the changed graphic but drops others.
    EXPECT_EQ(saved.value().graphics.size(), 16);
}

TEST(CommandEvents, QuitIsPassedToTheProgram)
{
    HostedExample example;
    // The quit is answered like any other event and merely counted by the test's host, so the test
    // program goes on running.
    EXPECT_TRUE(example.send(AppleEvent(kCoreEventClass, kAEQuitApplication)).ok());
    EXPECT_EQ(example.quits, 1);
}

} // namespace
} // namespace sim::indesign::test
