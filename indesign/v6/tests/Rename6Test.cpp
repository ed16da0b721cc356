// Orvella6ID's rename the XTension's way, through the handlers of CalledMethods against the
// simulated InDesign CC 2014: the batch on the main thread, each renamed file's occurrences
// relinked and read again before the next row, every relink checked by that read (a refused
// one renames the file back), the front document saved, and nothing relinked or saved in a
// document that is no longer the one in front.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Tools6Fixture.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/tools/PrepareExample.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace e2e6 {
namespace {

using e2e::GeneratedLayout;
using e2e::LinkState;
using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;

const QDateTime kLongAgo = QDateTime::fromString("2001-01-01T00:00:00Z", Qt::ISODate);

qint64 code(RenameStatus status)
{
    return kApplicationRenameProfile.statusCode(status);
}

// The rename list's rows by picture id.
std::map<qint64, picinfo> renameRows()
{
    std::map<qint64, picinfo> rows;
    for (qint64 i = 0; i < G_RENAMEPICCOUNT; ++i)
        rows[G_RENAMEPICLIST[std::size_t(i)].pictureID] = G_RENAMEPICLIST[std::size_t(i)];
    return rows;
}

std::map<qint64, qint64> renameStatuses()
{
    std::map<qint64, qint64> statuses;
    for (const auto& [id, row] : renameRows())
        statuses[id] = row.details->renameStatus;
    return statuses;
}

QStringList relinksIn(const QStringList& log)
{
    return log.filter(QStringLiteral("relink "));
}

// The graphics' link paths in the document file as InDesign saved it.
std::map<qint64, QString> savedLinks(const QString& documentPath)
{
    std::map<qint64, QString> links;
    const auto document = sim::indesign::readDocument(documentPath);
    if (document) {
        for (const sim::indesign::Graphic& graphic : document.value().graphics)
            links[graphic.id] = graphic.link ? graphic.link->path : QString();
    }
    return links;
}

class Rename6 : public e2e::UtcEnglishTest {
protected:
    static RenameTable& renameTable(Tools6Fixture& f)
    {
        RenameTable* table = f.session.renameTable();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // The preview; the batch, once "Rename" is confirmed, has ended when it returns.
    static void previewAndRename(Tools6Fixture& f)
    {
        RenameTable& table = renameTable(f);
        table.previewAndRenameButtonAction();
        f.alerts.buttons.push_back(0); // "Rename"
        table.renameWindow().renameAndSaveButton()->click();
    }
    static bool savedSince(const QString& documentPath)
    {
        return QFileInfo(documentPath).lastModified() > kLongAgo;
    }
};

TEST_F(Rename6, EachFileIsRelinkedAndReadAgainBeforeTheNextRowThenTheFrontDocumentIsSaved)
{
    Tools6Fixture f({ { .pictures = { { 10, "pictures/a.png" }, { 11, "pictures/a.png" },
                            { 12, "pictures/a.png" }, { 13, "pictures/b.png" } } } });
    ASSERT_TRUE(sim::indesign::setFileModificationTime(f.documents[0], kLongAgo));
    RenameTable& table = renameTable(f);
    table.previewAndRenameButtonAction();
    ASSERT_EQ(G_RENAMEPICCOUNT, 4);
    EXPECT_TRUE(table.renameWindow().renameAndSaveButton()->isEnabled());
    const QString newA = f.tree.path("pictures/" + renameRows()[10].details->renameNewName);
    const QString newB = f.tree.path("pictures/" + renameRows()[13].details->renameNewName);
    f.clearLog();
    f.alerts.buttons.push_back(0);
    table.renameWindow().renameAndSaveButton()->click();

    // a.png's first row renamed, its other two occurrences rows of that row.
    const std::map<qint64, qint64> statuses = renameStatuses();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(),
                  std::pair<const qint64, qint64>(13, code(RenameStatus::RenamedSuccessfully))),
        1);
    QList<qint64> aStatuses { statuses.at(10), statuses.at(11), statuses.at(12) };
    std::sort(aStatuses.begin(), aStatuses.end());
    EXPECT_EQ(aStatuses,
        (QList<qint64> { code(RenameStatus::PictureOccurrence),
            code(RenameStatus::PictureOccurrence), code(RenameStatus::RenamedSuccessfully) }));
    // Three relinks of a.png's occurrences, each read again, all before b.png's (in the
    // document's order, which InDesign chooses).
    QStringList log = f.log();
    ASSERT_EQ(log.size(), 8) << log.join('\n').toStdString();
    std::sort(log.begin(), log.begin() + 3);
    std::sort(log.begin() + 3, log.begin() + 6);
    EXPECT_EQ(log,
        (QStringList { "relink 10 " + newA, "relink 11 " + newA, "relink 12 " + newA, "read 10",
            "read 11", "read 12", "relink 13 " + newB, "read 13" }));
    for (qint64 id : { 10, 11, 12 })
        EXPECT_EQ(f.record(id).posixPath, newA) << id;
    EXPECT_EQ(f.record(13).posixPath, newB);
    EXPECT_TRUE(savedSince(f.documents[0]));
    EXPECT_EQ(savedLinks(f.documents[0]),
        (std::map<qint64, QString> { { 10, newA }, { 11, newA }, { 12, newA }, { 13, newB } }));
    // No count text; "Done" ends the sheet with the list re-sorted, not loaded again.
    EXPECT_TRUE(table.renameWindow().countTextField()->isHidden());
    QPushButton* done = table.renameWindow().cancelButton();
    EXPECT_EQ(done->text(), "Done");
    f.select({ 10 });
    done->click();
    EXPECT_EQ(f.reloads, 0);
    EXPECT_EQ(CountSelectedRows(), 0);
    EXPECT_FALSE(gPreviewRenameWindowOpen);
    EXPECT_EQ(f.alerts.messages(), QStringList { "Are you sure you want to proceed?" });
}

TEST_F(Rename6, ARelinkInDesignRefusesRenamesTheFileBackAndTheListShowsTheOldLink)
{
    for (const LinkFault fault : { LinkFault::refused, LinkFault::ignored }) {
        SCOPED_TRACE(fault == LinkFault::refused ? "refused" : "ignored");
        Tools6Fixture f({ { .pictures = { { 10, "pictures/a.png" }, { 11, "pictures/a.png" } } } });
        const QString old = f.tree.path("pictures/a.png");
        // The second occurrence's relink fails: the first, which took, follows the file back.
        f.setFaults([fault](LinkRequest request, qint64 id, const QString&) {
            return request == LinkRequest::relink && id == 11 ? fault : LinkFault::none;
        });
        previewAndRename(f);

        // The first row of the file is the one renamed; the other is its occurrence.
        const std::map<qint64, picinfo> rows = renameRows();
        const qint64 renamed
            = rows.at(10).details->renameStatus == code(RenameStatus::PictureOccurrence) ? 11 : 10;
        EXPECT_EQ(rows.at(renamed).details->renameStatus, code(RenameStatus::ErrorRenaming));
        EXPECT_EQ(
            rows.at(21 - renamed).details->renameStatus, code(RenameStatus::PictureOccurrence));
        const QString error = rows.at(renamed).details->renameError;
        EXPECT_TRUE(error.endsWith("(-2)")) << error.toStdString();
        EXPECT_TRUE(QFile::exists(old));
        for (qint64 id : { 10, 11 }) {
            EXPECT_EQ(f.hostPath(id), old) << id;
            EXPECT_EQ(f.record(id).posixPath, old) << id;
            EXPECT_EQ(f.record(id).status, gPictureStatusProfile.ok) << id;
        }
    }
}

TEST_F(Rename6, AListWithoutAFileToRenameStillSavesTheDocument)
{
    Tools6Fixture f({ { .pictures
        = { { 10, "gone/a.png", LinkState::missing }, { 11, {}, LinkState::noDiskFile } } } });
    ASSERT_TRUE(sim::indesign::setFileModificationTime(f.documents[0], kLongAgo));
    f.clearLog();
    previewAndRename(f);
    EXPECT_EQ(renameStatuses(),
        (std::map<qint64, qint64> {
            { 10, code(RenameStatus::MissingLink) }, { 11, code(RenameStatus::NoDiskFile) } }));
    EXPECT_TRUE(relinksIn(f.log()).isEmpty());
    EXPECT_TRUE(savedSince(f.documents[0]));
    EXPECT_EQ(renameTable(f).renameWindow().cancelButton()->text(), "Done");
}

TEST_F(Rename6, AnotherDocumentInFrontStopsTheBatchBeforeAnythingIsRenamedOrSaved)
{
    GeneratedLayout loaded { .name = "Loaded.indd", .pictures = { { 10, "pictures/a.png" } } };
    GeneratedLayout other { .name = "Other.indd", .pictures = { { 20, "pictures/a.png" } } };
    Tools6Fixture f({ loaded, other });
    ASSERT_EQ(f.record(10).pictureID, 10);
    for (const QString& document : f.documents)
        ASSERT_TRUE(sim::indesign::setFileModificationTime(document, kLongAgo));
    f.indesign.run([](sim::indesign::Application& app) {
        ASSERT_TRUE(app.bringToFront(QStringLiteral("Other.indd")));
    });
    f.clearLog();
    previewAndRename(f);

    EXPECT_EQ(
        renameStatuses(), (std::map<qint64, qint64> { { 10, code(RenameStatus::Canceled) } }));
    EXPECT_TRUE(QFile::exists(f.tree.path("pictures/a.png")));
    EXPECT_TRUE(f.log().isEmpty()) << f.log().join('\n').toStdString();
    for (const QString& document : f.documents)
        EXPECT_FALSE(savedSince(document)) << document.toStdString();
    EXPECT_EQ(f.alerts.messages().last(),
        "The document “Loaded.indd” is no longer the front document in InDesign.");
}

} // namespace
} // namespace e2e6
