/*
 * Checks that a relink counts only when the host, asked to read the picture again, reports exactly
 * the requested path and a status other than missing. A fake host supplies traverseImages, which
 * writes its answer into the global picture list, where RelinkTookEffect finds it. The fake must
 * be installed before that call.
 */
#include "browser/core/RelinkCheck.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/tests/PictureListFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::makeRecord;
using RelinkCheck = testsupport::PictureListTest;

// A host whose re-read gives the picture the path and status it holds for that id.
struct RereadingHost {
    QString path;
    qint64 status = 0;
    // Stays -1 until a re-read happens, which lets a test prove that none did.
    qint64 rereadID = -1;

    BrowserActions actions()
    {
        BrowserActions table;
        // The lambda captures this, so the host must outlive the table and its use. It changes
        // only records whose pictureID matches, so a wrong id leaves the old path in place.
        table.window.traverseImages = [this](qint64 pictureID, qint64 transferType) {
            ASSERT_EQ(transferType, 1);
            rereadID = pictureID;
            for (qint64 i = 0; i < G_FULLPICCOUNT; ++i) {
                if (G_FULLPICLIST[std::size_t(i)].pictureID == pictureID) {
                    G_FULLPICLIST[std::size_t(i)].posixPath = path;
                    G_FULLPICLIST[std::size_t(i)].status = status;
                }
            }
        };
        return table;
    }
};

TEST_F(RelinkCheck, CountsOnlyWhatTheHostShowsAfterTheRelink)
{
    struct Case {
        const char* what;
        QString hostPath;
        qint64 hostStatus;
        bool tookEffect;
    };
    const QString newPath = QStringLiteral("/pictures/new.tif");
    const Case cases[] = {
        { "linked and found", newPath, 0, true },
        { "linked but modified", newPath, 2, true },
        { "still the old path", QStringLiteral("/pictures/old.tif"), 1, false },
        { "the new path, still missing", newPath, 1, false },
        { "a path differing in case", QStringLiteral("/pictures/NEW.tif"), 0, false },
    };
    // Each case refills the list, because the previous re-read overwrote the record.
    for (const Case& c : cases) {
        fillLists({ makeRecord(7, 1, false, QStringLiteral("/pictures/old.tif")) });
        RereadingHost host { c.hostPath, c.hostStatus };
        const BrowserActions table = host.actions();
        InstalledActionsScope installed(table);
        EXPECT_EQ(RelinkTookEffect(0, newPath), c.tookEffect) << c.what;
    }
}

TEST_F(RelinkCheck, RereadsUnderTheIDTheHostGaveAndRefusesIndexesOutsideTheList)
{
    fillLists({ makeRecord(7, 1), makeRecord(8, 1) });
    G_FULLPICLIST[1].pictureID = 80; // the host re-keyed the picture during the relink
    RereadingHost host { QStringLiteral("/new.tif"), 0 };
    const BrowserActions table = host.actions();
    InstalledActionsScope installed(table);
    EXPECT_TRUE(RelinkTookEffect(1, QStringLiteral("/new.tif")));
    EXPECT_EQ(host.rereadID, 80);

    // Back to -1, so the last check shows that index 2, one past the two records, and index -1 are
    // refused before any re-read.
    host.rereadID = -1;
    EXPECT_FALSE(RelinkTookEffect(2, QStringLiteral("/new.tif")));
    EXPECT_FALSE(RelinkTookEffect(-1, QStringLiteral("/new.tif")));
    EXPECT_EQ(host.rereadID, -1);
}

} // namespace
