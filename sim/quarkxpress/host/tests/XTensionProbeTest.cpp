// The test XTension's menu item on the example: it walks the layout's picture boxes, exports
// each and reports what the host told it.
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

// Triggers the test XTension's menu item once and checks the JSON report and the PNG files it
// leaves in a folder under the user's cache location. Probed does the whole run in its
// constructor, report() then parses the file, and boxNamed picks one box out of it. Both tests
// share that folder, so an old report is deleted before each run. Results that are not in the
// report, such as error messages and notifications, are read from the host, which Probed keeps
// alive.
QString probeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/XTTest";
}

// The example is declared before the host, so the host is destroyed first. The constructor's order
// matters: start, open the project, update the menus, set the fault, delete the old report,
// trigger.
struct Probed {
    PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;

    explicit Probed(std::optional<Fault> exportFault = std::nullopt)
    {
        HostOptions options;
        options.xtensionFiles = { xtensionPath("XTTest.so") };
        options.language = 4;
        host = std::make_unique<QuarkXPressHost>(options);
        host->start();
        host->openProject(example.project);
        // The item is enabled only with a layout open, and Qt ignores trigger() on a disabled
        // action, so the menus are brought up to date here without waiting for events.
        host->updateMenus();
        // Set after the project is open, so the fault is in place for the item's exports and not
        // for the start.
        if (exportFault)
            host->faults().set(HostOp::filterExportBox, exportFault);
        // If the run writes nothing, report() then fails to open the file instead of passing on
        // the results of an earlier run.
        QFile::remove(probeFolder() + "/probe.json");
        host->window()->utilitiesMenu()->actions().value(0)->trigger();
    }

    // A missing file fails the expectation and gives an empty object, whose values read as 0,
    // false or an empty string.
    QJsonObject report() const
    {
        QFile file(probeFolder() + "/probe.json");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

// Returns an empty object for an unknown id, so the checks on it fail instead of crashing.
QJsonObject boxNamed(const QJsonArray& boxes, int id)
{
    for (const QJsonValue& box : boxes) {
        if (box.toObject().value("box").toInt() == id)
            return box.toObject();
    }
    return {};
}

TEST(XTensionProbe, WalksMastersThenSpreadsAndReadsEveryPictureBox)
{
    Probed probed;
    const QJsonObject report = probed.report();
    EXPECT_EQ(report.value("language").toInt(), 4);
    EXPECT_TRUE(report.value("bundleOpened").toBool());
    EXPECT_TRUE(report.value("stringTableOpened").toBool());

    const QJsonArray boxes = report.value("boxes").toArray();
    // The order is part of the check, so the ids are compared as a list and not looked up one by
    // one.
    QList<int> walked;
    for (const QJsonValue& box : boxes)
        walked << box.toObject().value("box").toInt();
    // Masters with flag 1 (the hidden layer's 120 too), then spreads with flag 0 (without the
    // hidden 119); a pasteboard box with its spread; the grouped 106 last, as it lies.
    EXPECT_EQ(walked,
        QList<int>({ 118, 107, 120, 114, 101, 112, 102, 103, 104, 105, 111, 113, 116, 117, 108, 109,
            110, 115, 106 }));

    // The label goes with the attached page, not with the page: box 111 is on page 2002 but
    // attached to 3 and labelled 3, and box 115 is on 2003 but attached to 5 and labelled B-2. In
    // the other rows both numbers are equal.
    const struct {
        int box;
        int status; // -1: an empty box
        const char* type;
        int page;
        int attached;
        const char* label;
        const char* layer;
        int flags;
    } golden[] = {
        { 101, 0, "JPEG", 1, 1, "1", "Pictures", 0 },
        { 103, 2, "JPEG", 2, 2, "2", "Pictures", 0 },
        { 104, 1, "JPEG", 2, 2, "2", "Pictures", 0 },
        { 112, 7, "PNGf", 1, 1, "1", "Pictures", 0x400 },
        { 113, 20, "PICT", 3, 3, "3", "Pictures", 0 },
        { 111, 0, "8BPS", 2002, 3, "3", "Pictures", 0x400 },
        { 115, 0, "JPEG", 2003, 5, "B-2", "Pictures", 0 },
        { 107, 0, "PNGf", 0, 0, "A-Master", "Logos", 0 },
        { 106, 0, "TIFF", 4, 4, "B-1", "Pictures", 0 },
        { 116, -1, "", 2, 2, "2", "Pictures", 0 },
    };
    for (const auto& g : golden) {
        SCOPED_TRACE(g.box);
        const QJsonObject box = boxNamed(boxes, g.box);
        const QJsonObject picture = box.value("picture").toObject();
        // An empty box has no picture key at all, so 116 with status -1 skips the picture checks
        // but must still be exported.
        EXPECT_EQ(box.contains("picture"), g.status >= 0);
        if (g.status >= 0) {
            EXPECT_EQ(picture.value("status").toInt(), g.status);
            EXPECT_EQ(picture.value("type").toString(), g.type);
        }
        EXPECT_EQ(box.value("page").toInt(), g.page);
        EXPECT_EQ(box.value("attached").toInt(), g.attached);
        EXPECT_EQ(box.value("label").toString(), g.label);
        EXPECT_EQ(box.value("layer").toString(), g.layer);
        EXPECT_EQ(box.value("flags").toInt(), g.flags);
        EXPECT_TRUE(box.value("exported").toBool());
        EXPECT_TRUE(QFile::exists(probeFolder() + QStringLiteral("/box_%1.png").arg(g.box)));
    }

    const QJsonObject map = boxNamed(boxes, 106);
    // Scales are 16.16 fixed-point numbers: 49152 / 65536 is 0.75, and 0.6 * 65536 is 39321.6,
    // rounded to 39322.
    EXPECT_EQ(map.value("scale").toArray(), QJsonArray({ 49152, 39322 })); // 75 % and 60 %
    EXPECT_EQ(map.value("picture").toObject().value("colorSpace").toInteger(), 0x4B4D4351);
    const QJsonObject harbour = boxNamed(boxes, 101).value("picture").toObject();
    // Only the end is compared, because the start of the path depends on where the example was
    // prepared.
    EXPECT_TRUE(harbour.value("hfsPath").toString().endsWith(":work:pictures:harbour.jpg"));
    EXPECT_EQ(harbour.value("size").toInt(), 3594);
    // Also 16.16 fixed point: 72 becomes 4718592, and the 480 in the bounds becomes 31457280.
    EXPECT_EQ(harbour.value("resolution").toInt(), 72 << 16);
    EXPECT_EQ(harbour.value("bounds").toArray(), QJsonArray({ 0, 0, 320 << 16, 480 << 16 }));
    // A missing file still has its path, but no size.
    const QJsonObject boats = boxNamed(boxes, 104).value("picture").toObject();
    EXPECT_TRUE(boats.value("hfsPath").toString().endsWith(":boats.jpg"));
    // Needs an explicit null in the report; a missing key would be undefined, for which isNull()
    // is false.
    EXPECT_TRUE(boats.value("size").isNull());
    EXPECT_EQ(boxNamed(boxes, 113).value("picture").toObject().value("sourceKind").toInt(), 3);
    EXPECT_TRUE(boxNamed(boxes, 117).value("shadow").toBool());
    const QJsonObject forest = boxNamed(boxes, 103);
    EXPECT_EQ(forest.value("profile").toString(), "Generic RGB Profile");
    EXPECT_EQ(forest.value("profileFlags").toInt(), 4);

    // An unreadable image would have size 0 by 0, so this also shows that the PNG can be decoded.
    EXPECT_EQ(QImage(probeFolder() + "/box_101.png").size(), QSize(240, 160));
    // One notification for the whole walk of 19 boxes, not one for each.
    EXPECT_EQ(probed.host->batchRenameNotifications(), 1);
    EXPECT_TRUE(probed.host->errorReports().isEmpty());
    // The view shows the pages again, as before the walk.
    HostDocuments& documents = probed.host->documents();
    EXPECT_FALSE(documents.view(documents.currentDoc())->showMasterPages);
}

TEST(XTensionProbe, AFailingExportIsReportedOnce)
{
    Probed probed(Fault::error(-36));
    const QJsonArray boxes = probed.report().value("boxes").toArray();
    // Without this, an empty list would pass the loop below unchecked.
    ASSERT_FALSE(boxes.isEmpty());
    for (const QJsonValue& box : boxes)
        EXPECT_FALSE(box.toObject().value("exported").toBool());
    // Every box fails to export, yet the list must hold a single message, the same one the window
    // shows.
    EXPECT_EQ(probed.host->errorReports(),
        QStringList { "The file could not be read or written (-36)." });
    EXPECT_EQ(probed.host->window()->message(), "The file could not be read or written (-36).");
}

} // namespace
} // namespace sim::quarkxpress::test
