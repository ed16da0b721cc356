// Coming back to the application: which records are read again for what the disk shows, and
// that nothing at all happens when nothing changed.

#include "scriptapp/bridge/StatusRecheck.h"

#include "platform/carbon/DateTimeUtils.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <sys/stat.h>

namespace scriptapp {
namespace {

enum class OnDisk { none, recordedDate, newDate };

class StatusRecheck : public MainWindowTest {
protected:
    struct Row {
        SInt32 status;
        OnDisk disk;
        std::string fileName;
    };

    // The rows as records over files in a fresh folder; ids from 1 in row order.
    void load(const std::vector<Row>& rows)
    {
        G_FULLPICCOUNT = SInt32(rows.size());
        ASSERT_EQ(InitializePictureListsInMemory(G_FULLPICCOUNT), noErr);
        for (SInt32 i = 0; i < G_FULLPICCOUNT; ++i) {
            const Row& row = rows[std::size_t(i)];
            picinfo r = record(i + 1, row.status);
            const QString path = folder.filePath(QString::fromStdString(row.fileName));
            if (row.disk != OnDisk::none && !QFile::exists(path)) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("picture");
            }
            const QByteArray bytes = QFile::encodeName(path);
            std::snprintf(r.posixPath, sizeof r.posixPath, "%s", bytes.constData());
            struct stat info { };
            if (::stat(r.posixPath, &info) == 0)
                r.fileModificationDate = LocalSecondsSince1904(info.st_mtim.tv_sec)
                    - (row.disk == OnDisk::newDate ? 60 : 0);
            SetPictureRowDataInFullList(i, r);
        }
        HandleActivate();
        triggers.firings.clear();
    }

    std::set<SInt32> rereadRows() const
    {
        std::set<SInt32> rows;
        for (const auto& firing : triggers.firings)
            if (firing.button == QLatin1String("Trigger2-ReloadPic"))
                rows.insert(firing.values.back().second.toInt());
        return rows;
    }

    QTemporaryDir folder;
};

TEST_F(StatusRecheck, NothingChangedDoesNothingAtAll)
{
    load({ { kStatusOK, OnDisk::recordedDate, "a.tif" }, { kStatusMissing, OnDisk::none, "b.tif" },
        { kStatusModified, OnDisk::recordedDate, "c.tif" },
        { kStatusEmbedded, OnDisk::none, "d.tif" } });
    selectRows({ 1 });
    triggers.firings.clear();

    CheckForPicStatusChange();

    EXPECT_TRUE(triggers.firings.empty()) << "no re-read and no forced selection report";
    for (SInt32 row = 0; row < FullListRowCount(); ++row)
        EXPECT_EQ(G_FULLPICLIST.record(row).refreshMark, 0);
}

// Each row's status against what its path shows; a second occurrence of a file saved again
// goes with the first, and a name longer than 63 bytes is looked at by its own path.
TEST_F(StatusRecheck, RereadsTheRowsWhoseFileSituationChanged)
{
    const std::string longName = std::string(80, 'x') + ".tif";
    const std::vector<Row> rows = {
        { kStatusOK, OnDisk::recordedDate, "same.tif" },
        { kStatusOK, OnDisk::newDate, "saved.tif" },
        { kStatusModified, OnDisk::newDate, "saved.tif" },
        { kStatusOK, OnDisk::none, "deleted ok.tif" },
        { kStatusModified, OnDisk::none, "deleted modified.tif" },
        { kStatusMissing, OnDisk::recordedDate, "put back.tif" },
        { kStatusMissing, OnDisk::none, "still missing.tif" },
        { kStatusOK, OnDisk::newDate, longName },
        { kStatusOK, OnDisk::recordedDate, longName.substr(0, 63) },
        { kStatusEmbedded, OnDisk::none, "embedded.tif" },
    };
    load(rows);

    CheckForPicStatusChange();

    EXPECT_EQ(rereadRows(), (std::set<SInt32> { 1, 2, 3, 5, 7 }));
    ASSERT_FALSE(triggers.firings.empty());
    EXPECT_EQ(triggers.firings.back().button, QLatin1String("Trigger5-ForceListUpdate"));
    for (SInt32 row = 0; row < FullListRowCount(); ++row)
        EXPECT_EQ(G_FULLPICLIST.record(row).refreshMark, 0) << row;
}

TEST_F(StatusRecheck, KeepsTheSelectionAndShowsItsFirstRow)
{
    // Sorted by name: "picture 1.tif" … "picture 4.tif" are display rows 0 to 3.
    load({ { kStatusOK, OnDisk::recordedDate, "a.tif" }, { kStatusOK, OnDisk::newDate, "b.tif" },
        { kStatusOK, OnDisk::recordedDate, "c.tif" }, { kStatusOK, OnDisk::none, "d.tif" } });
    selectRows({ 2, 3 });
    triggers.firings.clear();

    CheckForPicStatusChange();

    EXPECT_EQ(rereadRows(), (std::set<SInt32> { 1, 3 }));
    EXPECT_EQ(windows.pictureList().selection(), (std::vector<int> { 2, 3 }));
    for (const SInt32 row : { 2, 3 })
        EXPECT_EQ(G_DISPLAYPICLIST.record(row).selected, 1) << row;
    EXPECT_EQ(windows.pictureList().scrolledRow(), 2);
}

} // namespace
} // namespace scriptapp
