// What the host does with one box for the thumbnails and the update tool.
#include "xtension/common/BoxOperations.h"

#include "browser/core/BrowserGlobals.h"
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "tests/support/Printers.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::test::callNames;

TEST(BoxOperations, ExportsABoxIntoTheThumbnailFolder)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    G_TEMPFOLDERPATH.reset();
    EXPECT_FALSE(exportBoxThumbnail(host, 101, "thumbnail_1.png"));

    const QString folder = hosted.example.tree.addFolder("Thumbnails");
    G_TEMPFOLDERPATH = folder;
    hosted.host->callLog().clear();
    EXPECT_TRUE(exportBoxThumbnail(host, 101, "thumbnail_1.png"));
    EXPECT_FALSE(QImage(folder + "/thumbnail_1.png").isNull());
    // The host's redraw flag is off for the export and back on after it.
    const QStringList calls = callNames(*hosted.host);
    EXPECT_EQ(calls.first(), "xtsystem 7 flag");
    EXPECT_EQ(calls.at(1), "xtsystem 4 set flag");
    EXPECT_EQ(calls.last(), "xtsystem 4 set flag");
    EXPECT_EQ(host.systemFlag(), true);

    // An empty box, and names that are no plain file names, export nothing.
    EXPECT_FALSE(exportBoxThumbnail(host, 116, "empty.png"));
    for (const char* name : { "../outside.png", "sub/inner.png", "", ".." })
        EXPECT_FALSE(exportBoxThumbnail(host, 101, name)) << name;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { "thumbnail_1.png" });
    EXPECT_FALSE(QFile::exists(hosted.example.tree.path("outside.png")));
    G_TEMPFOLDERPATH.reset();
}

TEST(BoxOperations, ReimportGivesUpASelectionOfSeveral)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    EXPECT_EQ(MyReimportPic(host, 101, 0), XT_NOERR);
    EXPECT_EQ(MyReimportPic(host, 104, 0), -43); // missing
    EXPECT_EQ(hosted.current().selection, QList<sim::quarkxpress::BoxId> { 130 });

    const XTDocRef web = host.projectLayout(host.currentProject(), 1);
    ASSERT_EQ(host.makeDocCurrent(host.docIDOfRef(web).value_or(-1)), XT_NOERR);
    host.setSystemFlag(false);
    hosted.host->callLog().clear();
    EXPECT_EQ(MyReimportPic(host, 201, 0), XT_NOERR);
    EXPECT_TRUE(hosted.current().selection.isEmpty());
    EXPECT_EQ(host.systemFlag(), true);
    EXPECT_TRUE(callNames(*hosted.host).contains("xtbox 14 make box current"));
}

} // namespace
} // namespace xtension::test
