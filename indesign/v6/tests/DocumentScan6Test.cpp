// The version 6 scan through the glue against the simulated InDesign served from a thread of
// the test's process, its answers passed through a target that records every request and may
// change a reply the way a host of another build or a damaged answer would.
#include "indesign/v6/DocumentScan6.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/testsupport/GeneratedLayout.h"
#include "indesign/v6/tests/ThreadedInDesign.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/SocketTarget.h"
#include "tests/support/Printers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using e2e::LinkState;

// Takes the four bytes from the highest down: 0x6B616E67 gives "kang". Spaces inside a code are
// kept, so "ID  " makes the request name "get ID   as list" with three spaces in a row.
QString codeText(FourCharCode code)
{
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar(char((code >> shift) & 0xff));
    return text;
}

// A short name of a request: "get <property> of every graphic" for a bulk get, "get <property>
// of <id>" for one graphic's (chained properties named outermost first), "eTKS <key>".
QString propertyChain(const AEDesc& specifier, qint64* id)
{
    // Walks from the outermost specifier inwards through the containers until one is no object
    // specifier. Properties are appended and a unique id is stored; other key forms, such as every
    // graphic, add nothing. The name of the layer of the parent of graphic 11 thus gives "pnam
    // pilr pare" and the id 11.
    QStringList chain;
    AEDesc at = specifier;
    while (const auto spec = ae::readObjectSpecifier(at)) {
        if (spec->keyForm == formPropertyID) {
            chain << codeText(spec->keyData.toFourCC().value_or(0));
        } else if (spec->keyForm == formUniqueID) {
            *id = spec->keyData.toInt64().value_or(0);
        }
        at = AEDesc(spec->container); // a copy first: the container is part of `at`
    }
    return chain.join(u' ');
}

// Any event but eTKS is named as a get, without a look at its event id.
QString described(const AppleEvent& event)
{
    if (event.eventID() == FourCC("eTKS"))
        return "eTKS " + event.param(FourCC("for "))->toText().value_or(QString());
    // Stays -1 when the specifier names no id, which leaves out the " of <id>" part.
    qint64 id = -1;
    const QString chain = event.directObject() ? propertyChain(*event.directObject(), &id) : "";
    return QStringLiteral("get ") + (chain.isEmpty() ? QStringLiteral("graphics") : chain)
        + (id >= 0 ? QStringLiteral(" of ") + QString::number(id) : QString())
        + (event.param(keyAERequestedType) ? QStringLiteral(" as list") : QString());
}

// Sends one event after the other, from whichever thread the scan asks on.
class TamperingTarget final : public ae::Target {
public:
    explicit TamperingTarget(const QString& socketPath)
        : target_(socketPath)
    {
    }
    // The reply is awaited before the lock is taken, so requests are recorded in the order their
    // replies arrive, which is the order sent for a scan that waits for each one. The request is
    // recorded even when it fails. The tamper function runs under the lock, so it must not send
    // through this target itself.
    ae::Reply send(
        const AppleEvent& event, std::chrono::milliseconds timeout, ae::SendMode mode) override
    {
        const QString request = described(event);
        ae::Reply reply = target_.send(event, timeout, mode);
        const std::lock_guard lock(mutex_);
        requests << request;
        if (tamper)
            tamper(request, reply);
        return reply;
    }

    QStringList requests;
    // May be empty. It changes the reply in place, before the scan sees it.
    std::function<void(const QString& request, ae::Reply& reply)> tamper;

private:
    ae::SocketTarget target_;
    std::mutex mutex_;
};

// Keeps the values given to the progress bar and fails the test if the scan starts a spinner or
// sets a count text.
class NoProgress final : public ScanProgress {
public:
    void showProgressBar(qint64, qint64, qint64) override { }
    void setProgressValue(qint64 value) override { values << value; }
    void hideProgressBar() override { }
    void startSpinner() override { ADD_FAILURE() << "the version 6 scan shows no spinner"; }
    void stopSpinner() override { }
    void setCountText(const QString&) override { ADD_FAILURE() << "nor count texts"; }
    void reloadCurrentTableAndRedisplay() override { }
    void clearCachedList() override { }
    QList<qint64> values;
};

class DocumentScan6Test : public ::testing::Test {
protected:
    DocumentScan6Test()
        : indesign(tree)
        , target(std::make_shared<TamperingTarget>(indesign.socketPath()))
        , glue(target)
    {
        // The picture lists and settings are globals shared by the tests of this process, so they
        // are reset both before and after each test.
        ResetBrowserState();
        gInDesignAppPath = QStringLiteral("/Applications/Adobe InDesign CC 2014.app");
        // The expected texts, such as "0.0°" and "2.0 GB", have a decimal point, so the locale
        // must not be the machine's own.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~DocumentScan6Test() override
    {
        DisposePictureListsInMemory();
        ResetBrowserState();
        QLocale::setDefault(QLocale::system());
    }

    // Opens a layout of the pictures and scans it.
    void scan(const std::vector<e2e::PlacedPicture>& pictures)
    {
        const QString layout = e2e::makeLayout(tree, { .pictures = pictures });
        bool opened = false;
        indesign.run([&](sim::indesign::Application& app) { opened = bool(app.open(layout)); });
        // A failed assertion leaves this helper but not the test calling it; the tests check the
        // picture count next and stop there.
        ASSERT_TRUE(opened);
        DocumentScan6(glue, progress).TraverseImages(0, DocumentScan6::kAllGraphics);
    }
    // The index must be below G_FULLPICCOUNT, so check the count first.
    const picinfo& record(qsizetype index) { return G_FULLPICLIST[std::size_t(index)]; }

    // Members are built in this order and destroyed in reverse: the simulated InDesign needs the
    // tree, the target its socket path, and the glue the target.
    testsupport::FixtureTree tree;
    ThreadedInDesign indesign;
    std::shared_ptr<TamperingTarget> target;
    indesign::InDesignRequests glue;
    NoProgress progress;
};

// Sixteen bulk lists and seven eTKS requests are made once, whatever the number of graphics; two
// more follow for each graphic, so three graphics make 29. Graphics 11 and 13 share a file and are
// still asked separately.
TEST_F(DocumentScan6Test, AsksInTheOrderOfItsTable)
{
    scan({ { 11, "pictures/a.tif" }, { 12, "pictures/b.tif" }, { 13, "pictures/a.tif" } });
    ASSERT_EQ(G_FULLPICCOUNT, 3);
    const QStringList expected {
        "get graphics as list",
        "get pare as list",
        "get clsp as list",
        "get Appi as list",
        "get Eppi as list",
        "get ID   as list",
        "get kang as list",
        "get Ahzs as list",
        "get Avts as list",
        "get nopr as list",
        "get nopr pare as list",
        "get path plnk as list",
        "get stts plnk as list",
        "get dsiz plnk as list",
        "get lnkt plnk as list",
        "get sdte plnk as list",
        "eTKS $ID/Embedded",
        "eTKS $ID/None",
        "eTKS $ID/CMSUseDocDefault",
        "eTKS $ID/#Links_RGB",
        "eTKS $ID/#Links_CMYK",
        "eTKS $ID/EPS",
        "eTKS $ID/TIFF",
        // Per graphic, in document order: its layer and its profile.
        "get pnam pilr pare of 11",
        "get RpPr of 11",
        "get pnam pilr pare of 12",
        "get RpPr of 12",
        "get pnam pilr pare of 13",
        "get RpPr of 13",
    };
    // The whole list is compared, so an extra, missing or swapped request fails.
    EXPECT_EQ(target->requests, expected);
    EXPECT_EQ(record(2).name, "a.tif");
    EXPECT_EQ(record(2).layer, "Layer 1");
    EXPECT_EQ(progress.values, (QList<qint64> { 0 }));
}

// Answers another build of InDesign or a damaged reply may give.
TEST_F(DocumentScan6Test, AnswersOfAnotherShape)
{
    // Makes a tamper function that swaps one item of one bulk answer. The number of items stays
    // the same, so the scan can still match them to graphics by position; item 1 belongs to the
    // second graphic. The captures are copies because the function is called after this one has
    // returned.
    const auto replace = [](const char* request, qsizetype item, AEDesc value) {
        return [=](const QString& asked, ae::Reply& reply) {
            if (asked == request) {
                AEDescList items = reply.result.items();
                items[std::size_t(item)] = value;
                reply.result = AEDesc::list(std::move(items));
            }
        };
    };
    const struct {
        const char* description;
        std::function<void(const QString&, ae::Reply&)> tamper;
        std::function<void(const picinfo& second)> check;
        // What it makes the scan ask of each graphic alone, besides its layer and profile.
        QStringList askedAlone;
    } cases[] = {
        { "a status outside the four",
            replace("get stts plnk as list", 1, AEDesc::enumerated(FourCC("lxyz"))),
            [](const picinfo& r) {
                // An unknown status still yields a usable record, with a mark that differs from
                // the ✔ of the untouched graphic.
                EXPECT_EQ(r.status, 0);
                EXPECT_EQ(r.statusText, "❢ OK");
            },
            {} },
        { "a reported resolution of 0",
            replace("get Appi as list", 1, AEDesc::list({ AEDesc::real(0), AEDesc::real(0) })),
            [](const picinfo& r) {
                // A reported 0 is a value and is shown as such; the next case, where there is no
                // number, shows a dash.
                EXPECT_EQ(r.resolution, 0);
                EXPECT_EQ(r.resolutionText, "0 dpi");
            },
            {} },
        { "no resolution", replace("get Eppi as list", 1, AEDesc::typeCode(FourCC("msng"))),
            [](const picinfo& r) { EXPECT_EQ(r.effectiveResolutionText, "-"); }, {} },
        { "a size of the wrong type", replace("get dsiz plnk as list", 1, AEDesc::text("big")),
            [](const picinfo& r) {
                // The text cannot be read as a number, so the size is 0 and its text a dash, while
                // the name from another list is unaffected.
                EXPECT_EQ(r.fileSize, 0);
                EXPECT_EQ(r.fileSizeText, "-");
                EXPECT_EQ(r.name, "b.tif");
            },
            {} },
        { "an angle of the wrong type", replace("get kang as list", 1, AEDesc::text("90")),
            [](const picinfo& r) { EXPECT_EQ(r.angleText, "0.0°"); }, {} },
        { "colour spaces of another count",
            [](const QString& asked, ae::Reply& reply) {
                // One item is left for two graphics, so position no longer tells whose it is.
                if (asked == "get clsp as list") {
                    AEDescList items = reply.result.items();
                    items.pop_back();
                    reply.result = AEDesc::list(std::move(items));
                } else if (asked == "get clsp of 12") {
                    // Replaces the whole reply, so the result does not depend on what the
                    // simulator answers for this graphic.
                    reply = ae::Reply::success(AEDesc::text("CMYK"));
                }
            },
            // Not the first graphic's space at the second's place: asked for each alone.
            [](const picinfo& r) { EXPECT_EQ(r.colorSpace, "CMYK"); }, { "get clsp" } },
        { "link paths of another count",
            [](const QString& asked, ae::Reply& reply) {
                // One path is left for two graphics. The other link lists arrive whole, yet the
                // scan asks for the link and its five properties again for each graphic, as the
                // expected requests show.
                if (asked == "get path plnk as list")
                    reply.result = AEDesc::list({ reply.result.items().front() });
            },
            [](const picinfo& r) {
                EXPECT_EQ(r.name, "b.tif");
                EXPECT_EQ(r.statusText, "✔ OK");
            },
            { "get plnk", "get path plnk", "get stts plnk", "get dsiz plnk", "get lnkt plnk",
                "get sdte plnk" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Each case scans from empty lists and an empty record of requests, so nothing carries
        // over from the case before.
        DisposePictureListsInMemory();
        target->requests.clear();
        // The colour spaces are first set to a known pair for every case; the case's own change
        // comes after it, so the one that drops an item has two to start from.
        target->tamper = [&](const QString& asked, ae::Reply& reply) {
            if (asked == "get clsp as list" && reply.ok())
                reply.result = AEDesc::list({ AEDesc::text("RGB"), AEDesc::text("CMYK") });
            c.tamper(asked, reply);
        };
        // Compares pointers, which is true for the first entry alone: it lays out and opens the
        // document, and the later cases scan that same open document again.
        if (c.description == cases[0].description)
            scan({ { 11, "pictures/a.tif" }, { 12, "pictures/b.tif" } });
        else
            DocumentScan6(glue, progress).TraverseImages(0, DocumentScan6::kAllGraphics);
        ASSERT_EQ(G_FULLPICCOUNT, 2);
        c.check(record(1));
        EXPECT_EQ(record(0).name, "a.tif"); // the other graphic keeps its values
        EXPECT_EQ(record(0).statusText, "✔ OK");
        const QStringList perGraphic
            = QStringList { "get pnam pilr pare", "get RpPr" } + c.askedAlone;
        for (const char* id : { " of 11", " of 12" }) {
            QStringList asked;
            for (const QString& request : target->requests) {
                // Bulk requests end in " as list" and so do not match. The suffix is cut off,
                // turning "get clsp of 12" into "get clsp".
                if (request.endsWith(id))
                    asked << request.chopped(int(std::strlen(id)));
            }
            // The equal count and the search for each expected name together rule out extra and
            // repeated requests, while their order is left open.
            EXPECT_EQ(asked.size(), perGraphic.size()) << asked.join(", ").toStdString();
            for (const QString& request : perGraphic)
                EXPECT_TRUE(asked.contains(request)) << request.toStdString() << id;
        }
    }
}

// A single graphic's resolution comes as a bare pair of numbers. Counted as items, that would be
// two for one graphic, and the scan would fall back to asking for it alone; the last check rules
// this out. The value is 50 pixels × 72 points per inch / 100 points = 36.
TEST_F(DocumentScan6Test, OneGraphicHasItsResolutionsWrapped)
{
    // 50 pixels placed 100 points wide: 36 dpi.
    QImage picture(50, 50, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before encoding.
    picture.fill(Qt::gray);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    scan({ { 21, "pictures/only.png", LinkState::ok, png.data() } });
    ASSERT_EQ(G_FULLPICCOUNT, 1);
    // The pair answered for one graphic is its item: no request for it alone.
    EXPECT_EQ(record(0).resolutionText, "36 dpi");
    EXPECT_EQ(record(0).effectiveResolutionText, "36 dpi");
    EXPECT_FALSE(target->requests.contains("get Appi of 21"));
}

TEST_F(DocumentScan6Test, SizesOfTwoGigabytesAndMore)
{
    // 2,147,487,744 bytes, just above the largest signed 32-bit integer, 2,147,483,647; a size cut
    // to 32 bits would turn negative. The cast comes before the shift, which would overflow an
    // int. Divided by 2^30 it is 2.000004, hence "2.0 GB".
    const qint64 size = (qint64(2) << 30) + 4096;
    QFile big(tree.add("pictures/big.dat"));
    ASSERT_TRUE(big.resize(size)); // sparse
    scan({ { 31, "pictures/big.dat" } });
    ASSERT_EQ(G_FULLPICCOUNT, 1);
    EXPECT_EQ(record(0).fileSize, size);
    EXPECT_EQ(record(0).fileSizeText, "2.0 GB");
}

TEST_F(DocumentScan6Test, OnePictureIsLookedUpBeforeAnythingIsAsked)
{
    scan({ { 41, "pictures/a.tif" }, { 42, "pictures/b.tif", LinkState::missing } });
    ASSERT_EQ(G_FULLPICCOUNT, 2);
    // Drops the requests of the full scan, so that the check below sees those of the
    // single-picture scan alone.
    target->requests.clear();
    // No listed picture has the id 99, so the scan must end without a request.
    DocumentScan6(glue, progress).TraverseImages(99, DocumentScan6::kOnePicture);
    EXPECT_TRUE(target->requests.isEmpty()) << target->requests.join(", ").toStdString();

    // Selected beforehand so that the last check can show the scan clears it.
    G_DISPLAYPICLIST[1].selected = true;
    DocumentScan6(glue, progress).TraverseImages(42, DocumentScan6::kOnePicture);
    // value(0) gives an empty string when nothing was asked, so the check fails without reading
    // past the list.
    EXPECT_EQ(target->requests.value(0), "get graphics as list");
    EXPECT_EQ(record(1).statusText, "✖ Missing");
    // The display list holds its own copy of the record, so both lists are checked.
    EXPECT_EQ(G_DISPLAYPICLIST[1].statusText, "✖ Missing");
    EXPECT_FALSE(G_DISPLAYPICLIST[1].selected);
}

} // namespace
