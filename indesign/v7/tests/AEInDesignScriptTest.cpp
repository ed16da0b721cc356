// The script object over Apple events against the simulated InDesign on a prepared copy of the
// example: the answers' shapes, the callbacks, what answers nothing, and relinks that re-key.
#include "indesign/v7/AEInDesignScript.h"

#include "browser/core/PictureLists.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/tests/FakeInDesignScript.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/SocketServer.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using sim::indesign::Application;
using sim::indesign::HostedInDesign;

// One callback as it arrived: the short label given by its override, the arguments in their order,
// and whether it ran on the main thread.
struct Call {
    QString name;
    QVariantList arguments;
    bool onMainThread = false;
};

// Keeps the callbacks in the order they came instead of acting on them, so a test can compare the
// whole sequence and also notice a callback that should not have come.
class RecordingCallbacks : public InDesignScriptCallbacks {
public:
    std::vector<Call> calls;

    QStringList names() const
    {
        QStringList names;
        for (const Call& call : calls)
            names << call.name;
        return names;
    }
    const Call* find(const QString& name) const
    {
        for (const Call& call : calls) {
            if (call.name == name)
                return &call;
        }
        return nullptr;
    }

    void StoreDocumentsPaths(const QVariantList& paths) override { note("paths", { paths }); }
    void StoreFrontDocumentPath(const QString& path) override { note("front", { path }); }
    void StoreDocumentInfo(const QString& name, qint64 horizontal, qint64 vertical) override
    {
        note("info", { name, horizontal, vertical });
    }
    void StorePageInfo(
        const QVariantList& ids, const QVariantList& names, const QVariantList& sections) override
    {
        note("pages", { ids, names, sections });
    }
    void StoreDocumentSpreadInfo(const QVariantList& ids, const QVariantList& firstPages) override
    {
        note("spreads", { ids, firstPages });
    }
    void StoreMasterSpreadInfo(const QVariantList& ids, const QVariantList& names) override
    {
        note("masters", { ids, names });
    }
    void StoreLoadingDocumentGlobalsError(qint64 error, const QString& message) override
    {
        note("globalsError", { error, message });
    }
    // Not recorded, so a question about the application's path does not show up among the names a
    // test compares.
    QString GetCurrentInDesignAppPath() override { return {}; }
    void StoreSelectedImagesAndSetSelection(const QVariantList& ids) override
    {
        note("selection", { ids });
    }
    void SetNewPictureID(qint64 oldID, qint64 newID) override { note("newID", { oldID, newID }); }
    void SetRelinkingFailed() override { note("relinkFailed", {}); }

private:
    void note(const char* name, QVariantList arguments)
    {
        // The thread is noted inside the callback itself, as it cannot be told afterwards. The
        // main thread is the one the QCoreApplication object lives on, so one must exist before
        // any callback is recorded.
        calls.push_back({ QString::fromLatin1(name), std::move(arguments),
            QThread::currentThread() == QCoreApplication::instance()->thread() });
    }
};

// Nothing has to be installed at this path: the in-process target answers whatever path is named.
// Only the socket test looks an application up by its path.
const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

QVariantList ints(std::initializer_list<qint64> values)
{
    QVariantList list;
    for (qint64 value : values)
        list << value;
    return list;
}

// Resolutions are answered as a pair, horizontal first.
QVariantList reals(double horizontal, double vertical)
{
    return { horizontal, vertical };
}

// The example prepared and hosted on this thread, the sample in front, with a script object
// that sends to it in-process.
struct ScriptFixture {
    // The order of these members matters. The script is built from the callbacks and the host's
    // handler table, so both must be constructed before it and outlive it, and the folder tree
    // goes last of all.
    testsupport::FixtureTree tree;
    HostedInDesign host;
    QString samplePath;
    QString secondPath;
    RecordingCallbacks callbacks;
    AEInDesignScript script { callbacks, std::make_shared<ae::InProcessTarget>(host.handlers()) };

    // The document opened last is in front, so the second layout is opened first and the sample
    // after it. A failure throws because gtest's fatal assertions cannot be used in a constructor,
    // and without the documents each test would fail for a misleading reason.
    ScriptFixture()
    {
        const auto prepared = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        if (!prepared || !app().open(prepared.value()[1]) || !app().open(prepared.value()[0]))
            throw std::runtime_error("cannot open the example");
        samplePath = prepared.value()[0];
        secondPath = prepared.value()[1];
    }

    Application& app() { return host.application(); }
    QString picture(const QString& name) const { return tree.path("work/pictures/" + name); }
    // The arguments of a per-picture request. The extra keys come in by value and the two common
    // ones are inserted last, so they win over entries of the same name.
    static QVariantMap picture(qint64 id, QVariantMap more = {})
    {
        more.insert("indesignPath", kInDesign);
        more.insert("thePictureID", id);
        return more;
    }
    void bringSecondToFront()
    {
        script.setInDesignDocumentByName({ { "indesignPath", kInDesign },
            { "documentName", "Second Layout.indd" }, { "documentPath", secondPath } });
    }
};

// Plain questions are answered by the return value, while paths and selections arrive through the
// callbacks; the test looks at both routes.
TEST(AEInDesignScript, DocumentLevelAnswersAndCallbacks)
{
    ScriptFixture fixture;
    AEInDesignScript& script = fixture.script;
    EXPECT_FALSE(script.isModalDialogOpen(kInDesign));
    fixture.app().setModalDialogOpen(true);
    EXPECT_TRUE(script.isModalDialogOpen(kInDesign));
    EXPECT_EQ(script.getNumberOfDocuments(kInDesign), QVariant(qint64(2)));

    script.loadDocumentPaths(kInDesign);
    script.getFrontDocumentPath(kInDesign);
    ASSERT_EQ(fixture.callbacks.names(), (QStringList { "paths", "front" }));
    // The paths come front to back: the sample was opened last and is therefore first.
    EXPECT_EQ(fixture.callbacks.calls[0].arguments[0],
        QVariant(QVariantList { fixture.samplePath, fixture.secondPath }));
    EXPECT_EQ(fixture.callbacks.calls[1].arguments[0], fixture.samplePath);

    const QVariantList ids = script.getAllGraphicIDs(kInDesign).toList();
    ASSERT_EQ(ids.size(), 16);
    EXPECT_EQ(ids.first(), QVariant(qint64(241)));
    EXPECT_EQ(ids.last(), QVariant(qint64(310)));

    // The ids are selected out of numerical order, so the check below would notice an answer that
    // had been sorted.
    ASSERT_TRUE(fixture.app().select(*fixture.app().documentAt(0).value(), { 245, 241 }));
    script.getSelectedImageIDs(kInDesign);
    EXPECT_EQ(fixture.callbacks.calls.back().name, "selection");
    EXPECT_EQ(fixture.callbacks.calls.back().arguments[0], QVariant(ints({ 245, 241 })));
    EXPECT_TRUE(script.saveFrontDocument(kInDesign));
}

// One load makes four callbacks in a fixed order: document, pages, document spreads, master
// spreads. Each hands over parallel lists, in which an item belongs to the page or spread at the
// same position.
TEST(AEInDesignScript, DocumentGlobalsGoToTheStoreCallbacksInTheirShapes)
{
    ScriptFixture fixture;
    fixture.script.loadDocumentGlobals(kInDesign);
    const RecordingCallbacks& callbacks = fixture.callbacks;
    ASSERT_EQ(callbacks.names(), (QStringList { "info", "pages", "spreads", "masters" }));
    EXPECT_EQ(callbacks.calls[0].arguments,
        (QVariantList { "Sample Layout.indd", qint64(1), qint64(1) }));

    const QVariantList& pages = callbacks.calls[1].arguments;
    EXPECT_EQ(pages[0].toList().value(0), QVariant(ints({ 241, 290 })));
    EXPECT_EQ(pages[0].toList().value(3), QVariant(ints({ 262, 275 })));
    // Five pages, with the names 1 and 2 used twice, so a page name alone does not identify a
    // page. The section names come as a list of their own, "B-" for the last page.
    EXPECT_EQ(pages[1], QVariant(QVariantList { "1", "2", "3", "1", "2" }));
    EXPECT_EQ(pages[2].toList().value(0), QVariant(QVariantList { "" }));
    EXPECT_EQ(pages[2].toList().value(4), QVariant(QVariantList { "B-" }));

    const QVariantList& spreads = callbacks.calls[2].arguments;
    // The first spread has no graphics, and its empty list keeps the other two at their positions.
    EXPECT_EQ(spreads[0], QVariant(QVariantList { QVariantList {}, ints({ 285 }), ints({ 310 }) }));
    // Each spread gives its first page counted through the document: with five pages, 1, 2 and 4
    // mean the spreads hold page 1, pages 2 to 3 and pages 4 to 5.
    EXPECT_EQ(spreads[1], QVariant(QVariantList { ints({ 1 }), ints({ 2 }), ints({ 4 }) }));

    const QVariantList& masters = callbacks.calls[3].arguments;
    EXPECT_EQ(masters[0], QVariant(QVariantList { ints({ 270 }), ints({ 305 }) }));
    // Each master's name is wrapped in a list of its own, unlike the page names, which are plain
    // texts.
    EXPECT_EQ(masters[1],
        QVariant(QVariantList { QVariantList { "A-Master" }, QVariantList { "B-Master" } }));
}

TEST(AEInDesignScript, WithoutDocumentsTheLoadStopsAndTheScanGetsNothing)
{
    ScriptFixture fixture;
    Application& app = fixture.app();
    // Assigning a new Application empties the simulated InDesign in place, so the handlers the
    // script already sends to now find no documents.
    app = Application();
    AEInDesignScript& script = fixture.script;
    // Zero is a real answer here: InDesign was reached and has no documents. The requests below
    // that need a front document answer an invalid QVariant instead.
    EXPECT_EQ(script.getNumberOfDocuments(kInDesign), QVariant(qint64(0)));

    script.loadDocumentGlobals(kInDesign);
    // The error is the only callback, so the load stopped before it stored any part of a document.
    ASSERT_EQ(fixture.callbacks.names(), QStringList { "globalsError" });
    EXPECT_EQ(fixture.callbacks.calls[0].arguments[0],
        QVariant(qint64(AEInDesignScript::kDocumentGlobalsError)));
    EXPECT_FALSE(fixture.callbacks.calls[0].arguments[1].toString().isEmpty());

    EXPECT_FALSE(script.getAllGraphics(kInDesign).isValid());
    EXPECT_FALSE(script.getAllItemLinks(kInDesign).isValid());
    EXPECT_FALSE(script.getAllGraphicIDs(kInDesign).isValid());
    script.getFrontDocumentPath(kInDesign);
    script.getSelectedImageIDs(kInDesign);
    script.loadDocumentPaths(kInDesign);
    // Three requests, one new callback: without a document there is no front path or selection to
    // hand over, but the list of paths is still delivered, empty.
    EXPECT_EQ(fixture.callbacks.names(), (QStringList { "globalsError", "paths" }));
    EXPECT_EQ(fixture.callbacks.calls[1].arguments[0], QVariant(QVariantList {}));
    EXPECT_FALSE(script.saveFrontDocument(kInDesign));
}

TEST(AEInDesignScript, DocumentPathChoosesBetweenDocumentsOfOneName)
{
    ScriptFixture fixture;
    // A second "Sample Layout.indd" in another folder, in front of the first.
    const QString copy = fixture.tree.addFolder("other") + "/Sample Layout.indd";
    ASSERT_TRUE(QFile::copy(fixture.samplePath, copy));
    ASSERT_TRUE(fixture.app().open(copy));
    // Puts a document of another name in front, so neither of the two that share a name is there
    // already and the request has to choose.
    fixture.bringSecondToFront();
    fixture.script.setInDesignDocumentByName({ { "indesignPath", kInDesign },
        { "documentName", "Sample Layout.indd" }, { "documentPath", fixture.samplePath } });
    // Traced front to back: opening the copy gives copy, sample, second; bringing the second
    // forward gives second, copy, sample; choosing the sample by its path gives sample, second,
    // copy. Choosing by name alone could have taken the copy, which stood nearer the front.
    EXPECT_EQ(fixture.app().documentPaths(),
        (QStringList { fixture.samplePath, fixture.secondPath, copy }));

    // Without "documentPath" the name decides, which is enough when only one open document has it.
    fixture.script.setInDesignDocumentByName(
        { { "indesignPath", kInDesign }, { "documentName", "Second Layout.indd" } });
    EXPECT_EQ(fixture.app().documentPaths().first(), fixture.secondPath);
}

// The lists are read by position, so all nine must have one item per graphic; a value that is
// absent has to leave an invalid item, not a shorter list.
TEST(AEInDesignScriptScan, AllGraphicsAnswersNineParallelLists)
{
    ScriptFixture fixture;
    const QVariantList lists = fixture.script.getAllGraphics(kInDesign).toList();
    ASSERT_EQ(lists.size(), 9);
    for (const QVariant& list : lists)
        EXPECT_EQ(list.toList().size(), 16);
    // The first index picks the list, in the order given for getAllGraphics, and the second picks
    // the graphic.
    const auto item = [&](int list, int position) { return lists[list].toList()[position]; };
    EXPECT_EQ(item(0, 5), "CMYK");
    EXPECT_FALSE(item(0, 13).isValid()); // the movie reports no space
    EXPECT_EQ(item(1, 0), QVariant(reals(150, 150)));
    EXPECT_FALSE(item(1, 3).isValid()); // missing file: no resolution
    // Twice the 150 of the file itself, as a picture placed at half its size has.
    EXPECT_EQ(item(2, 0), QVariant(reals(300, 300)));
    EXPECT_EQ(item(3, 0), QVariant(qint64(241)));
    EXPECT_EQ(item(4, 1), QVariant(15.0));
    // This graphic is scaled unevenly, 75 across and 60 down, so exchanging the two scale lists
    // would fail one of these checks.
    EXPECT_EQ(item(5, 5), QVariant(75.0));
    EXPECT_EQ(item(6, 5), QVariant(60.0));
    // The two flag lists are told apart by graphics that differ in them: position 11 is set in the
    // first list and clear in the second, while position 10 is set in the second.
    EXPECT_EQ(item(7, 11), QVariant(true));
    EXPECT_EQ(item(8, 10), QVariant(true));
    EXPECT_EQ(item(8, 11), QVariant(false));
}

TEST(AEInDesignScriptScan, ItemLinksAnswerFiveListsWithDatesAsText)
{
    ScriptFixture fixture;
    const QVariantList lists = fixture.script.getAllItemLinks(kInDesign).toList();
    ASSERT_EQ(lists.size(), 5);
    for (const QVariant& list : lists)
        ASSERT_EQ(list.toList().size(), 16);
    const auto item = [&](int list, int position) { return lists[list].toList()[position]; };
    EXPECT_EQ(item(0, 0), fixture.picture("harbour.jpg"));
    const struct {
        int position;
        qint64 code;
    } statuses[] = { { 0, 0 }, { 2, 2 }, { 3, 1 }, { 11, 3 } };
    // The rows cover the codes 0 to 3, one graphic each; position 3, code 1, is the graphic whose
    // file is missing.
    for (const auto& status : statuses)
        EXPECT_EQ(item(1, status.position), QVariant(status.code)) << status.position;
    EXPECT_EQ(item(2, 0), QVariant(qint64(3594)));
    EXPECT_EQ(item(3, 9), "Portable Document Format (PDF)");
    // The answer gives local time, so the expected text is worked out from the UTC time and holds
    // in any time zone. The numbers are not padded: where local time is UTC the text is
    // "11:3:2024:8:15:0".
    const QDateTime placed
        = QDateTime::fromString("2024-03-11T08:15:00Z", Qt::ISODate).toLocalTime();
    EXPECT_EQ(item(4, 0),
        QStringLiteral("%1:%2:%3:%4:%5:%6")
            .arg(placed.date().day())
            .arg(placed.date().month())
            .arg(placed.date().year())
            .arg(placed.time().hour())
            .arg(placed.time().minute())
            .arg(placed.time().second()));
    // The pasted graphic and the movie have no link of their own: their items are empty.
    for (int list = 0; list < 5; ++list) {
        EXPECT_FALSE(item(list, 12).isValid()) << list;
        EXPECT_FALSE(item(list, 13).isValid()) << list;
    }

    fixture.bringSecondToFront();
    const QVariantList second = fixture.script.getAllItemLinks(kInDesign).toList();
    ASSERT_EQ(second.size(), 5);
    // The list now has three items, so the request follows whichever document is in front.
    EXPECT_EQ(second[1], QVariant(ints({ 0, 0, 1 })));
}

// A single graphic is answered in the shapes of the full scan, nine and five lists, with one item
// in each, so the same reading code can take either answer.
TEST(AEInDesignScriptScan, OneGraphicAnswersOneItemLists)
{
    ScriptFixture fixture;
    const QVariantList graphics
        = fixture.script.getOneGraphicProperties(ScriptFixture::picture(241)).toList();
    ASSERT_EQ(graphics.size(), 9);
    EXPECT_EQ(graphics[1], QVariant(QVariantList { reals(150, 150) }));
    EXPECT_EQ(graphics[3], QVariant(ints({ 241 })));
    const QVariantList links
        = fixture.script.getOneGraphiItemLink(ScriptFixture::picture(241)).toList();
    ASSERT_EQ(links.size(), 5);
    EXPECT_EQ(links[0], QVariant(QVariantList { fixture.picture("harbour.jpg") }));
    EXPECT_EQ(links[1], QVariant(ints({ 0 })));
    // For a graphic without a link the whole answer is nothing, where the full list gives five
    // lists with an empty item at its position.
    EXPECT_FALSE(fixture.script.getOneGraphiItemLink(ScriptFixture::picture(295)).isValid());
}

TEST(AEInDesignScriptScan, PerPictureRequestsAnswerTheirValues)
{
    ScriptFixture fixture;
    AEInDesignScript& script = fixture.script;
    const auto picture = [](qint64 id) { return ScriptFixture::picture(id); };
    EXPECT_EQ(script.graphicIsNoFile(picture(241)), QVariant(false));
    EXPECT_EQ(script.graphicIsNoFile(picture(295)), QVariant(true));
    // The movie counts as having no file too, just like the pasted graphic 295, so graphicIsMovie
    // is needed to tell the two apart.
    EXPECT_EQ(script.graphicIsNoFile(picture(300)), QVariant(true));
    EXPECT_EQ(script.graphicIsMovie(picture(300)), QVariant(true));
    EXPECT_EQ(script.graphicIsMovie(picture(295)), QVariant(false));

    const QVariantList link = script.linkDataForPictureID(picture(250)).toList();
    ASSERT_EQ(link.size(), 10);
    EXPECT_EQ(link[0], fixture.picture("forest.jpg"));
    EXPECT_EQ(link[1], QVariant(qint64(2)));
    EXPECT_EQ(link[2], QVariant(qint64(4179)));
    EXPECT_EQ(link[3], "JPEG");
    const QDateTime placed
        = QDateTime::fromString("2024-03-11T08:20:00Z", Qt::ISODate).toLocalTime();
    // From item 4 on come day, month, year, hour, minute and second, as numbers in local time.
    EXPECT_EQ(link.mid(4),
        ints({ placed.date().day(), placed.date().month(), placed.date().year(),
            placed.time().hour(), placed.time().minute(), placed.time().second() }));
    // The movie's path has a request of its own, with three items and no status or date.
    EXPECT_EQ(script.linkDataForMovieWithPictureID(picture(300)),
        QVariant(QVariantList { fixture.picture("media/clip.mp4"), qint64(32), "MP4" }));

    EXPECT_EQ(script.colorSpaceForPictureID(picture(262)), "CMYK");
    EXPECT_EQ(script.layerForPictureID(picture(260)), "Background");
    EXPECT_EQ(script.colorProfileForPictureID(picture(250)), "Embedded");
    EXPECT_FALSE(script.colorProfileForPictureID(picture(300)).isValid());
    EXPECT_EQ(script.resolutionForPictureID(picture(241)), QVariant(reals(150, 150)));
    EXPECT_EQ(script.effectiveResolutionForPictureID(picture(241)), QVariant(reals(300, 300)));
    // Graphic 255 is the one with the missing file; it has no resolution here either, as in the
    // full lists.
    EXPECT_FALSE(script.resolutionForPictureID(picture(255)).isValid());

    const auto translate = [&](const char* key) {
        return script.getTranslateKeyString(
            { { "indesignPath", kInDesign }, { "theString", QString::fromLatin1(key) } });
    };
    EXPECT_EQ(translate("$ID/Embedded"), "Embedded");
    // A key InDesign has no translation for is answered with nothing, not with the key itself.
    EXPECT_FALSE(translate("$ID/Unknown").isValid());
}

TEST(AEInDesignScriptScan, AnUnknownGraphicAnswersNothingAndCallsNothingBack)
{
    ScriptFixture fixture;
    AEInDesignScript& script = fixture.script;
    using Operation = QVariant (AEInDesignScript::*)(const QVariantMap&);
    // Member pointers let one loop try every request that takes only an argument dictionary.
    // relinkPictureWithNewPath is kept out, because it reports a failure through a callback and
    // this test expects none.
    const Operation operations[] = { &AEInDesignScript::getOneGraphicProperties,
        &AEInDesignScript::getOneGraphiItemLink, &AEInDesignScript::graphicIsNoFile,
        &AEInDesignScript::graphicIsMovie, &AEInDesignScript::linkDataForPictureID,
        &AEInDesignScript::linkDataForMovieWithPictureID, &AEInDesignScript::colorSpaceForPictureID,
        &AEInDesignScript::layerForPictureID, &AEInDesignScript::colorProfileForPictureID,
        &AEInDesignScript::resolutionForPictureID,
        &AEInDesignScript::effectiveResolutionForPictureID,
        &AEInDesignScript::setPicturePrintStatus, &AEInDesignScript::revealPictureInDocument,
        &AEInDesignScript::updateOnePicture, &AEInDesignScript::relinkRenamedPicture };
    // One dictionary holds the keys of all the operations, and the new path names a picture of the
    // example, so the unknown id 999 is what remains to make each of them answer nothing.
    const QVariantMap unknown = ScriptFixture::picture(
        999, { { "theNewPath", fixture.picture("logo.png") }, { "changeToPrint", 1 } });
    for (Operation operation : operations)
        EXPECT_FALSE((script.*operation)(unknown).isValid());
    EXPECT_FALSE(script
                     .exportImageForWeb(ScriptFixture::picture(
                         999, { { "exportedFilePath", fixture.tree.path() } }))
                     .isValid());
    EXPECT_TRUE(fixture.callbacks.calls.empty());
}

// Counts the events that reach the simulated InDesign.
class CountingTarget final : public ae::Target {
public:
    explicit CountingTarget(ae::HandlerTable& table)
        : inner_(table)
    {
    }
    ae::Reply send(
        const AppleEvent& event, std::chrono::milliseconds timeout, ae::SendMode mode) override
    {
        // Counted before it is passed on, so an event that fails or gets no answer counts as well.
        ++sent;
        return inner_.send(event, timeout, mode);
    }
    // Atomic, so events sent from different threads are counted correctly.
    std::atomic<int> sent = 0;

private:
    ae::InProcessTarget inner_;
};

// A second script object over the same simulated InDesign, with its own kept answers and its own
// count. What the fixture's script asks is not counted, so it can supply the expected values
// without disturbing the numbers.
struct CountedScript {
    explicit CountedScript(ScriptFixture& fixture)
        : target(std::make_shared<CountingTarget>(fixture.host.handlers()))
        , script(fixture.callbacks, target)
    {
    }
    std::shared_ptr<CountingTarget> target;
    AEInDesignScript script;
};

// The scan asks every graphic's layer and profile: a full load answers them from two bulk
// requests, with what the per-picture requests answer.
TEST(AEInDesignScriptScan, AFullLoadAnswersLayersAndProfilesFromBulkRequests)
{
    ScriptFixture fixture;
    CountedScript counted(fixture);
    // The fixture's script only reads the ids and makes no full load, so the layers and profiles
    // gathered here come from a request per picture and serve as the reference.
    const QVariantList ids = fixture.script.getAllGraphicIDs(kInDesign).toList();
    QVariantList layers, profiles;
    for (const QVariant& id : ids) {
        layers << fixture.script.layerForPictureID(ScriptFixture::picture(id.toLongLong()));
        profiles << fixture.script.colorProfileForPictureID(
            ScriptFixture::picture(id.toLongLong()));
    }
    EXPECT_EQ(layers.value(4), "Background");
    EXPECT_FALSE(profiles.value(13).isValid()); // the movie has no profile

    ASSERT_TRUE(counted.script.getAllGraphics(kInDesign).isValid());
    // How many events a load takes does not matter to the test; it checks that the number stays as
    // it is from here on.
    const int afterLoad = counted.target->sent;
    QVariantList cachedLayers, cachedProfiles;
    for (const QVariant& id : ids) {
        const QVariantMap picture = ScriptFixture::picture(id.toLongLong());
        cachedLayers << counted.script.layerForPictureID(picture);
        cachedProfiles << counted.script.colorProfileForPictureID(picture);
    }
    // Asked in the other order, each graphic still gets its own.
    QVariantList reversedLayers;
    // Walking backwards and prepending restores the original order, so the result can be compared
    // directly. It would differ if the kept answers were handed out in sequence rather than by id.
    for (auto id = ids.crbegin(); id != ids.crend(); ++id)
        reversedLayers.prepend(
            counted.script.layerForPictureID(ScriptFixture::picture(id->toLongLong())));
    EXPECT_EQ(counted.target->sent, afterLoad);
    EXPECT_EQ(cachedLayers, layers);
    EXPECT_EQ(cachedProfiles, profiles);
    EXPECT_EQ(reversedLayers, layers);

    // Read by position without asking, the same answers; a graphic the load did not see is left
    // to be asked, one met twice reads the first one's, and another InDesign has none.
    std::vector<indesign::GraphicAnswer> graphics(std::size_t(ids.size() + 2));
    for (qsizetype i = 0; i < ids.size(); ++i)
        graphics[std::size_t(i)].id = ids.at(i).toLongLong();
    // With 16 graphics the vector has 18 places: position 16 gets an id the load has not seen, and
    // position 17 repeats graphic 260 from position 4, whose layer is "Background".
    graphics[std::size_t(ids.size())].id = 999;
    graphics.back().id = ids.value(4).toLongLong();
    const indesign::LoadedLayersAndProfiles loaded
        = counted.script.loadedLayersAndProfiles(kInDesign, graphics);
    // Keeps two kinds of absence apart: the movie's missing profile is an answer that holds no
    // text, while a graphic the load did not cover has no answer at all. Only the second is to be
    // asked.
    const auto loadedAs = [](const QVariant& answer) {
        return indesign::BulkItem<QString>(indesign::textOf(answer));
    };
    for (qsizetype i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(loaded.layers.at(i), loadedAs(layers.at(i))) << i;
        EXPECT_EQ(loaded.profiles.at(i), loadedAs(profiles.at(i))) << i;
    }
    EXPECT_FALSE(loaded.layers.at(ids.size()));
    EXPECT_FALSE(loaded.profiles.at(ids.size()));
    EXPECT_EQ(loaded.layers.at(ids.size() + 1), loadedAs("Background"));
    EXPECT_TRUE(counted.script.loadedLayersAndProfiles("/Applications/Other InDesign.app", graphics)
                    .layers.indexes.empty());
    // Everything since the load was answered from what it had kept, the lookup for another
    // application included, without a single event.
    EXPECT_EQ(counted.target->sent, afterLoad);

    // A graphic the load did not see, and another InDesign, are asked for.
    EXPECT_FALSE(counted.script.layerForPictureID(ScriptFixture::picture(999)).isValid());
    EXPECT_EQ(counted.target->sent, afterLoad + 1);
    QVariantMap elsewhere = ScriptFixture::picture(241);
    // The in-process target answers under any application path, so a correct "Pictures" alone
    // proves little; the count going up by one shows that the kept answer was not used for another
    // path.
    elsewhere.insert("indesignPath", "/Applications/Other InDesign.app");
    EXPECT_EQ(counted.script.layerForPictureID(elsewhere), "Pictures");
    EXPECT_EQ(counted.target->sent, afterLoad + 2);
}

// Asked together, the links and the graphics are what each answers asked alone, with the
// links of graphics without their own asked after (the example) or not (the second document);
// the load's layers are kept as after a load of the graphics alone.
TEST(AEInDesignScriptScan, LinksThenGraphicsAnswerAsEachAskedAlone)
{
    // How BulkLinks is to read this script's items: a status is an integer code, and an item that
    // is none gives no status; a date is the text with colons.
    const indesign::LinkReading reading {
        [](const QVariant& item) -> std::optional<indesign::LinkStatus> {
            const std::optional<qint64> code = indesign::integerOf(item);
            return code ? std::optional(indesign::LinkStatus { *code, {} }) : std::nullopt;
        },
        [](indesign::LinkDates& dates, const QVariant& item) { return dates.fromText(item); },
    };
    // Each position's path and status, empty where it is not usable.
    const auto linksOf = [&](const indesign::LinksAnswer& answer) {
        indesign::LinkDates dates;
        indesign::BulkLinks links(answer, std::nullopt, dates, reading);
        // Each distinct link is held once, and a position leads to its link through an index, or
        // to none when its item cannot be used. An empty text keeps such a position in the result.
        const std::vector<indesign::LinkData> distinct = links.takeDistinct();
        QStringList shown;
        for (qsizetype i = 0; i < links.positions(); ++i) {
            const std::optional<std::size_t> link = links.indexAt(i);
            shown << (link ? distinct[*link].location.paths.posixPath + " "
                        + QString::number(distinct[*link].status.code)
                           : QString());
        }
        return shown;
    };
    // Writes each graphic as one line, so two answers can be compared and a difference read in the
    // failure message. The repeated value_or flattens both kinds of absence, not answered and
    // answered with nothing, to "-" or -1.
    const auto graphicsOf = [](const indesign::GraphicAnswers& answers) {
        QStringList shown;
        for (const indesign::GraphicAnswer& g : answers.graphics)
            shown << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(g.id)
                         .arg(indesign::colorSpaceOf(g, answers.colorSpaces)
                                  .value_or(std::nullopt)
                                  .value_or("-"))
                         .arg(g.resolution.value_or(std::nullopt).value_or(-1))
                         .arg(g.scaleX)
                         .arg(g.suppressed);
        return shown;
    };
    ScriptFixture fixture;
    CountedScript counted(fixture);
    // The first pass reads the sample, the second the other document. Both use the same counted
    // script, so the second pass also shows that its load replaced what the first had kept.
    for (const bool second : { false, true }) {
        SCOPED_TRACE(second);
        if (second)
            fixture.bringSecondToFront();
        const QStringList links = linksOf(fixture.script.allItemLinks(kInDesign));
        const auto graphics = fixture.script.allGraphicAnswers(kInDesign);
        ASSERT_TRUE(graphics && *graphics);
        // Stays unset if the callback is never run, which the assertion below tells apart from
        // links that were handed over but empty.
        std::optional<QStringList> handed;
        const auto together = counted.script.allLinksThenGraphics(
            kInDesign, [&](indesign::LinksAnswer answer) { handed = linksOf(answer); });
        // The graphics answer has two levels, whether it was answered and whether it holds
        // anything; both must be present before it is read.
        ASSERT_TRUE(handed && together && *together);
        EXPECT_EQ(*handed, links);
        EXPECT_EQ(graphicsOf(**together), graphicsOf(**graphics));
        const int sent = counted.target->sent;
        // The left side must come from the combined load and the right side from the fixture's
        // script, whose events are not counted, so the unchanged count is evidence about the
        // counted script alone.
        EXPECT_EQ(counted.script.layerForPictureID(
                      ScriptFixture::picture((*together)->graphics.front().id)),
            fixture.script.layerForPictureID(
                ScriptFixture::picture((*graphics)->graphics.front().id)));
        EXPECT_EQ(counted.target->sent, sent);
    }
}

TEST(AEInDesignScriptScan, EachTextIsTranslatedOnceWhileInDesignRuns)
{
    ScriptFixture fixture;
    CountedScript counted(fixture);
    const auto translate = [&](const char* key) {
        return counted.script.getTranslateKeyString(
            { { "indesignPath", kInDesign }, { "theString", QString::fromLatin1(key) } });
    };
    EXPECT_EQ(translate("$ID/Embedded"), "Embedded");
    EXPECT_EQ(translate("$ID/Embedded"), "Embedded");
    // Two equal requests but one event: the second is answered from the first translation.
    EXPECT_EQ(counted.target->sent, 1);
    // No answer is no translation: asked again next time.
    EXPECT_FALSE(translate("$ID/Unknown").isValid());
    EXPECT_FALSE(translate("$ID/Unknown").isValid());
    EXPECT_EQ(counted.target->sent, 3);
}

// A kept answer is only right as long as InDesign has not changed. Each entry names an operation
// after which the script must ask again, whether it changes the document, changes what is in front
// or reads anew.
TEST(AEInDesignScriptScan, ChangesToInDesignAndReReadsForgetTheLoadsAnswers)
{
    using Operation = std::function<void(AEInDesignScript&, ScriptFixture&)>;
    const struct {
        const char* name;
        Operation operation;
    } changes[] = {
        { "print status",
            [](AEInDesignScript& s, ScriptFixture&) {
                // This and the next three entries act on graphic 245 while the checks look at 241,
                // so the operation has to drop the whole load and not just the graphic it touched.
                s.setPicturePrintStatus(ScriptFixture::picture(245, { { "changeToPrint", 1 } }));
            } },
        { "update",
            [](AEInDesignScript& s, ScriptFixture&) {
                s.updateOnePicture(ScriptFixture::picture(245));
            } },
        { "relink",
            [](AEInDesignScript& s, ScriptFixture& f) {
                s.relinkRenamedPicture(
                    ScriptFixture::picture(245, { { "theNewPath", f.picture("logo.png") } }));
            } },
        { "reveal",
            [](AEInDesignScript& s, ScriptFixture&) {
                s.revealPictureInDocument(ScriptFixture::picture(245));
            } },
        { "save", [](AEInDesignScript& s, ScriptFixture&) { s.saveFrontDocument(kInDesign); } },
        { "document switch",
            [](AEInDesignScript& s, ScriptFixture& f) {
                // The sample is in front already, so even a switch that changes nothing makes the
                // script forget.
                s.setInDesignDocumentByName({ { "indesignPath", kInDesign },
                    { "documentName", "Sample Layout.indd" }, { "documentPath", f.samplePath } });
            } },
        { "re-read",
            [](AEInDesignScript& s, ScriptFixture&) {
                s.getOneGraphicProperties(ScriptFixture::picture(241));
            } },
        { "next load", [](AEInDesignScript& s, ScriptFixture&) { s.getAllGraphics(kInDesign); } },
    };
    for (const auto& change : changes) {
        // A new fixture for every operation: the graphic is altered below, and that must not carry
        // over to the next entry.
        ScriptFixture fixture;
        AEInDesignScript& script = fixture.script;
        const QVariantMap harbour = ScriptFixture::picture(241);
        ASSERT_TRUE(script.getAllGraphics(kInDesign).isValid());
        // These two requests confirm the values from the load, so that a later difference can only
        // come from asking again.
        ASSERT_EQ(script.layerForPictureID(harbour), "Pictures");
        ASSERT_EQ(script.colorProfileForPictureID(harbour), "Use Document Default");

        // The simulated document is altered directly, without an event, so the script cannot
        // notice by itself. If the operation did not drop the kept answers, the old "Pictures" and
        // "Use Document Default" would come back below.
        sim::indesign::Graphic& graphic
            = fixture.app().documentAt(0).value()->document.graphics.first();
        ASSERT_EQ(graphic.id, 241);
        graphic.placement.layer = "Logos";
        graphic.profile = "Embedded";
        change.operation(script, fixture);
        EXPECT_EQ(script.layerForPictureID(harbour), "Logos") << change.name;
        EXPECT_EQ(script.colorProfileForPictureID(harbour), "Embedded") << change.name;
    }
}

// The version 7 scan, with its start state, reading the example through this script object.
using AEInDesignScriptFullScan = scantest::ScanTest;

TEST_F(AEInDesignScriptFullScan, ReadsEveryGraphicOfTheExample)
{
    ScriptFixture fixture;
    // Neither the scan's constructor nor TraverseImages is given an application path, so it is set
    // globally before the scan starts.
    gInDesignAppPath = kInDesign;
    scantest::RecordingScanProgress shown;
    DocumentScan7(fixture.script, shown).TraverseImages(0, DocumentScan7::kAllGraphics);
    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), 16u);
    // A selection of rows with the statuses 0 to 4. The link lists give the codes 0 to 3; 4
    // appears in the records of the movie and the pasted graphic, whose items in those lists are
    // empty.
    const struct {
        std::size_t position;
        qint64 id;
        qint64 status;
        const char* name;
        const char* layer;
    } expected[] = {
        { 0, 241, 0, "harbour.jpg", "Pictures" },
        { 2, 250, 2, "forest.jpg", "Pictures" },
        { 3, 255, 1, "boats.jpg", "Pictures" },
        { 4, 260, 0, "poster.tif", "Background" },
        { 11, 290, 3, "stamp.png", "Logos" },
        { 13, 300, 4, "clip.mp4", "Pictures" },
    };
    for (const auto& row : expected) {
        const picinfo& record = records[row.position];
        EXPECT_EQ(record.pictureID, row.id);
        EXPECT_EQ(record.status, row.status) << row.id;
        EXPECT_EQ(record.name, row.name) << row.id;
        EXPECT_EQ(record.layer, row.layer) << row.id;
    }
    EXPECT_EQ(records[0].resolutionText, "150 dpi");
    EXPECT_EQ(records[0].effectiveResolutionText, "300 dpi");
    EXPECT_EQ(records[5].colorSpace, "CMYK");
    EXPECT_EQ(records[12].status, 4); // pasted: no disk file
    // Although its status is 4, the movie still has a path in its record, the one
    // linkDataForMovieWithPictureID answers.
    EXPECT_EQ(records[13].posixPath, fixture.picture("media/clip.mp4"));
}

// InDesign may give a graphic a new id when its link is renewed. The script reports old and new id
// while the call is still running, so a caller that goes on with the picture afterwards can
// already use the new one.
TEST(AEInDesignScriptActions, RelinkReKeysThroughSetNewPictureIDBeforeReturning)
{
    ScriptFixture fixture;
    const QString logo = fixture.picture("logo.png");
    const auto hfs = HFSPathFromPOSIXPath(logo);
    ASSERT_TRUE(hfs);

    // The sample keeps its ids.
    EXPECT_EQ(fixture.script.relinkPictureWithNewPath(
                  ScriptFixture::picture(255, { { "theNewPath", *hfs }, { "showError", 1 } })),
        QVariant(true));
    // No callback when the id stays the same: SetNewPictureID means a change, not merely a
    // successful relink.
    EXPECT_TRUE(fixture.callbacks.calls.empty());
    EXPECT_EQ(fixture.app().documentAt(0).value()->document.findGraphic(255)->link->path, logo);

    // The second document gives relinked and updated graphics new ids.
    fixture.bringSecondToFront();
    EXPECT_EQ(fixture.script.relinkPictureWithNewPath(
                  ScriptFixture::picture(407, { { "theNewPath", *hfs }, { "showError", 0 } })),
        QVariant(true));
    ASSERT_EQ(fixture.callbacks.names(), QStringList { "newID" });
    // The old id comes first and the new one second; 408 is the next number after 407.
    EXPECT_EQ(fixture.callbacks.calls[0].arguments, ints({ 407, 408 }));

    // Gives the picture file a recent modification time before its graphic is updated, five
    // seconds back so that it does not lie in the future.
    ASSERT_TRUE(sim::indesign::setFileModificationTime(
        fixture.picture("harbour.jpg"), QDateTime::currentDateTimeUtc().addSecs(-5)));
    EXPECT_EQ(fixture.script.updateOnePicture(ScriptFixture::picture(401)), QVariant(true));
    ASSERT_EQ(fixture.callbacks.names(), (QStringList { "newID", "newID" }));
    EXPECT_EQ(fixture.callbacks.calls[1].arguments, ints({ 401, 409 }));
    // New ids do not move the graphics: 409 stands first, where 401 was, and 408 last, so the list
    // is in document order and not sorted by id.
    EXPECT_EQ(fixture.script.getAllGraphicIDs(kInDesign), QVariant(ints({ 409, 405, 408 })));
}

// Both relinks answer nothing on failure, but only relinkPictureWithNewPath also calls
// SetRelinkingFailed. The names are checked after the first call and again after the third, which
// shows that the call between them added nothing.
TEST(AEInDesignScriptActions, AFailedRelinkIsReportedOnlyByTheSearchRelink)
{
    ScriptFixture fixture;
    const QVariantMap toNothing = ScriptFixture::picture(
        241, { { "theNewPath", fixture.picture("none.jpg") }, { "showError", 1 } });
    EXPECT_FALSE(fixture.script.relinkPictureWithNewPath(toNothing).isValid());
    EXPECT_EQ(fixture.callbacks.names(), QStringList { "relinkFailed" });
    EXPECT_FALSE(fixture.script.relinkRenamedPicture(toNothing).isValid());
    // A text that is no path at all fails the same way as a missing file, and is reported even
    // though "showError" is not given.
    EXPECT_FALSE(fixture.script
                     .relinkPictureWithNewPath(
                         ScriptFixture::picture(241, { { "theNewPath", "not a path" } }))
                     .isValid());
    EXPECT_EQ(fixture.callbacks.names(), (QStringList { "relinkFailed", "relinkFailed" }));
}

TEST(AEInDesignScriptActions, PrintStatusRevealAndExports)
{
    ScriptFixture fixture;
    AEInDesignScript& script = fixture.script;
    // Looks the graphic up anew and returns a copy, so each check sees the state after the latest
    // request. The id must exist, as the result is dereferenced without a test.
    const auto graphic
        = [&](qint64 id) { return *fixture.app().documentAt(0).value()->document.findGraphic(id); };
    // The request and the stored flag run in opposite directions: "changeToPrint" 1 clears
    // nonprinting and 0 sets it.
    EXPECT_EQ(script.setPicturePrintStatus(ScriptFixture::picture(290, { { "changeToPrint", 1 } })),
        QVariant(true));
    EXPECT_FALSE(graphic(290).nonprinting);
    EXPECT_EQ(script.setPicturePrintStatus(ScriptFixture::picture(241, { { "changeToPrint", 0 } })),
        QVariant(true));
    EXPECT_TRUE(graphic(241).nonprinting);

    EXPECT_EQ(script.revealPictureInDocument(ScriptFixture::picture(270)), QVariant(true));
    EXPECT_EQ(fixture.app().documentAt(0).value()->selection, QList<qint64> { 270 });

    const QString folder = fixture.tree.addFolder("thumbnails");
    const auto folderHFS = HFSPathFromPOSIXPath(folder);
    ASSERT_TRUE(folderHFS);
    const QVariantList exported = script
                                      .exportImageForWeb(ScriptFixture::picture(
                                          241, { { "exportedFilePath", *folderHFS } }))
                                      .toList();
    ASSERT_EQ(exported.size(), 1);
    // The answer holds just a file name, so it is joined to the folder. format() is empty for a
    // file that cannot be read, so this also shows that the export was written.
    EXPECT_EQ(QImageReader(QDir(folder).filePath(exported[0].toString())).format(), "jpeg");

    const QString noDisk = folder + "/pasted.jpg";
    // HFS paths separate their parts with colons, so the folder's HFS form with ":pasted.jpg"
    // added names the same file as noDisk.
    EXPECT_EQ(script.exportNoDiskPicture(ScriptFixture::picture(
                  295, { { "exportedFilePath", *HFSPathFromPOSIXPath(folder) + ":pasted.jpg" } })),
        QVariant(true));
    EXPECT_EQ(QImageReader(noDisk).format(), "jpeg");
}

// Runs work on a thread of its own while this thread's event loop runs.
void runOffTheMainThread(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    // This thread must keep handling events while it waits. A callback the worker sends over to it
    // could not run if it went straight to join(), and the worker might then wait for it forever.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

TEST(AEInDesignScriptThreads, ExportsAndRelinksFromAnotherThreadCallBackOnTheMainThread)
{
    ScriptFixture fixture;
    const QString folder = fixture.tree.addFolder("thumbnails");
    fixture.bringSecondToFront();
    QVariant exported;
    QVariant relinked;
    runOffTheMainThread([&] {
        // The folder goes as a POSIX path here and in HFS form in the export test above; both are
        // accepted.
        exported = fixture.script.exportImageForWeb(
            ScriptFixture::picture(401, { { "exportedFilePath", folder } }));
        relinked = fixture.script.relinkRenamedPicture(
            ScriptFixture::picture(405, { { "theNewPath", fixture.picture("stamp.png") } }));
    });
    EXPECT_EQ(exported.toList().size(), 1);
    EXPECT_EQ(relinked, QVariant(true));
    ASSERT_EQ(fixture.callbacks.names(), QStringList { "newID" });
    // The relink was asked for on the worker thread, yet its callback ran on the main one, where
    // the window and list operations belong.
    EXPECT_TRUE(fixture.callbacks.calls[0].onMainThread);
}

// The simulated InDesign serving its socket from a thread of its own.
class SocketHost {
public:
    explicit SocketHost(const QStringList& documents, const QString& folder)
        : anchor_(new QObject)
    {
        // The anchor has no parent, which moveToThread requires. Its only use is to be the object
        // whose thread carries out what run() is given.
        anchor_->moveToThread(&thread_);
        thread_.start();
        // The host and the server are created on the thread that will serve them. run() returns
        // once this is done, so socketPath_ can be read from the caller's thread afterwards.
        run([&] {
            host_ = std::make_unique<HostedInDesign>();
            for (const QString& document : documents)
                (void)host_->application().open(document);
            server_ = std::make_unique<ae::SocketServer>(host_->handlers());
            server_->listen(folder, "indesign.sock");
            socketPath_ = server_->socketPath();
        });
    }
    // The order is fixed: close() needs the thread's event loop, so it comes before quit(), and
    // the anchor may be deleted from here only after its thread has ended. Closing again after a
    // test has done so is harmless, as the pointers are then empty.
    ~SocketHost()
    {
        close();
        thread_.quit();
        thread_.wait();
        delete anchor_;
    }
    QString socketPath() const { return socketPath_; }
    void close()
    {
        run([&] {
            // The server goes first, because it uses the handlers that belong to the host.
            server_.reset();
            host_.reset();
        });
    }

private:
    void run(const std::function<void()>& work)
    {
        // Blocks until the work has run, which is why callers may capture local variables by
        // reference. Calling it from the served thread itself would deadlock.
        QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject* anchor_;
    std::unique_ptr<HostedInDesign> host_;
    std::unique_ptr<ae::SocketServer> server_;
    QString socketPath_;
};

TEST(AEInDesignScriptSocket, FindsTheInDesignThroughItsRegistryEntry)
{
    ScriptFixture fixture;
    const QString bundlePath = fixture.tree.addFolder("Adobe InDesign CC 2015.app");
    // A minimal bundle: the identifier and the short version are all that its property list holds.
    fixture.tree.add("Adobe InDesign CC 2015.app/Contents/Info.plist",
        cfprefs::toXMLPropertyList(QVariantMap { { "CFBundleIdentifier", "com.adobe.InDesign" },
            { "CFBundleShortVersionString", "11.0.0" } }));
    SocketHost remote({ fixture.samplePath }, fixture.tree.addFolder("sockets"));
    ASSERT_FALSE(remote.socketPath().isEmpty());
    const auto bundle = NSBundle::bundleWithPath(bundlePath);
    ASSERT_TRUE(bundle);
    QString error;
    // The simulated InDesign runs inside the test process, so the entry carries this process's own
    // id together with the socket on which it can be reached.
    auto registration = workspace::Registration::registerProcess(
        ::getpid(), *bundle, remote.socketPath(), &error);
    ASSERT_TRUE(registration) << error.toStdString();

    RecordingCallbacks callbacks;
    // No target is passed in here, so the script has to find the application from its path through
    // the registration.
    AEInDesignScript script(callbacks);
    EXPECT_EQ(script.getNumberOfDocuments(bundlePath), QVariant(qint64(1)));
    EXPECT_EQ(script.getAllGraphicIDs(bundlePath).toList().size(), 16);
    // Nothing is registered under this path, so the answer is nothing, although an InDesign is
    // running under another one.
    EXPECT_FALSE(script.getNumberOfDocuments(kInDesign).isValid());

    remote.close();
    registration.reset();
    // With the socket closed and the entry removed, the count is nothing rather than zero, while
    // the question about a dialog, which can only be answered yes or no, gives false.
    EXPECT_FALSE(script.getNumberOfDocuments(bundlePath).isValid());
    EXPECT_FALSE(script.isModalDialogOpen(bundlePath));
}

} // namespace
