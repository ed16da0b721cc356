// The rename of version 5: the records converted for the engine, the batch over a layout of
// the hosted host (a file placed twice, the project saved and read back, a refused import
// rolled back), the rename in place from the information panel, and the panel's number fields.
#include "browser/core/RunCancel.h"
#include "browser/prefs/Globals.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/RenamePanel.h"
#include "carbon/common/RenameSettings.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/InPlaceRename.h"
#include "carbon/v5/RenameHostForm.h"
#include "carbon/v5/RenamePictures.h"
#include "carbon/v5/RenamePreview.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "sim/quarkxpress/model/ProjectJson.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using test::HostedOrvella5;
using enum RenameStatus;

// The cells say Lost.tif and the file reference says Harbour.tif, so a converted name shows which
// of the two it was taken from.
picinfo recordOf(std::int32_t linkStatus, std::int32_t diskFile)
{
    picinfo record;
    record[kLinkStatus].value[0] = linkStatus;
    record[kDiskFile].value[0] = diskFile;
    record[kName] = PictureCell { {}, LocalString::fromQString("Lost.tif"), kCellValid };
    record.path = LocalString::fromQString("Nowhere:Lost.tif");
    record.fileReference.path = "/pictures/Harbour.tif";
    record[kPage] = PictureCell { { 3, 0 }, LocalString::fromQString("iii"), kCellValid };
    return record;
}

// A reached file, modified or not, takes name and path from the file reference; a missing one
// takes its name from the cell. The last case has the same record as the first, and the shadow
// flag alone turns it into kRenameShadowBox with no name or path.
TEST(Rename5, RecordsAreConvertedByTheirLinkStatus)
{
    const struct {
        std::int32_t linkStatus;
        std::int32_t diskFile;
        bool shadow;
        QString name;
        QString path;
        qint64 renameLinkStatus;
        qint64 hasDiskFile;
    } cases[] = {
        { XT_CARBON_OK, kFileReached, false, "Harbour.tif", "/pictures/Harbour.tif", 0, 1 },
        { XT_CARBON_MODIFIED, kFileReached, false, "Harbour.tif", "/pictures/Harbour.tif", 2, 1 },
        // No volume of that name: no POSIX path.
        { XT_CARBON_MISSING, kFileReached, false, "Lost.tif", "", 1, 1 },
        { XT_CARBON_OK, kNoDiskFile, false, "", "-", kRenameNoDiskFile, 0 },
        { XT_CARBON_EMBEDDED, kFileReached, false, "", "", 7, 0 },
        { XT_CARBON_INUSE, kFileReached, false, "", "", 3, 2 },
        { XT_CARBON_OK, kFileReached, true, "", "", kRenameShadowBox, 2 },
    };
    for (const auto& c : cases) {
        const RenamePicture picture = RenamePictureOf(recordOf(c.linkStatus, c.diskFile), c.shadow);
        EXPECT_EQ(picture.name, c.name) << c.linkStatus;
        EXPECT_EQ(picture.posixPath, c.path) << c.linkStatus;
        EXPECT_EQ(picture.linkStatus, c.renameLinkStatus) << c.linkStatus;
        EXPECT_EQ(picture.hasDiskFile, c.hasDiskFile) << c.linkStatus;
        // The page is converted in each case, even where name and path stay empty.
        EXPECT_EQ(picture.pageNumber, 3);
    }
    // The second half of the way: 1 and 7 are what the table above gives for missing and embedded
    // pictures, and here each becomes the status of a row that is not renamed.
    const struct {
        qint64 linkStatus;
        RenameStatus status;
    } kept[] = { { 1, MissingLink }, { 7, EmbeddedLink }, { kRenameNoDiskFile, NoDiskFile },
        { kRenameShadowBox, ShadowBox } };
    for (const auto& k : kept)
        EXPECT_EQ(kCarbonXTensionRenameProfile.statusForLinkStatus(k.linkStatus), k.status);

    // On a master page the cell holds 103, but the picture must report page 3 and say separately
    // that it is on a master.
    picinfo master = recordOf(XT_CARBON_OK, kFileReached);
    master.header.masterSpread = 3;
    master[kPage].value[0] = 103;
    const RenamePicture onMaster = RenamePictureOf(master, false);
    EXPECT_TRUE(onMaster.onMasterPage);
    EXPECT_EQ(onMaster.pageNumber, 3);
}

// Halves round up, so 2.5 gives 3 and 2.49 gives 2. A number outside the range is moved to the
// nearer limit, -4 to 1 and 40000 to 32000, whereas text that is no finite number gives no value
// at all.
TEST(Rename5, NumberFieldsRoundAsTheHostsFixedValuesWithinTheirRange)
{
    const struct {
        QString text;
        std::optional<std::int32_t> value;
    } cases[] = { { "12", 12 }, { " 7 ", 7 }, { "2.5", 3 }, { "2.49", 2 }, { "-4", 1 },
        { "40000", 32000 }, { "", std::nullopt }, { "ten", std::nullopt },
        { "inf", std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFieldValue(c.text, 1, 32000), c.value) << qPrintable(c.text);
}

// Separators, a null character and the two folder names are refused, while a leading dot is fine.
// Length counts in bytes, not characters: 255 times x passes, but 128 times é takes at least 256
// bytes in UTF-8 and fails.
TEST(Rename5, InPlaceNamesRefuseWhatNamesNoFileInTheFolder)
{
    const struct {
        QString name;
        bool acceptable;
    } cases[] = { { "b.tif", true }, { ".hidden.tif", true }, { "", false }, { ".", false },
        { "..", false }, { "a/b.tif", false }, { QString("a") + QChar(0) + "b", false },
        { "a:b.tif", false }, { QString(255, u'x'), true }, { QString(256, u'x'), false },
        { QString(128, u'é'), false } };
    for (const auto& c : cases)
        EXPECT_EQ(IsInPlaceNameAcceptable(c.name), c.acceptable) << qPrintable(c.name);
}

// a.tif and b.tif get identical bytes, so only their paths tell them apart.
QByteArray tiff()
{
    return carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
}

// Boxes 1 and 2 place a.tif, box 3 b.tif; the rule names them "new_001.tif" and on.
class RenameBatch5 : public ::testing::Test {
protected:
    // The layout has to be scanned here, since preview() takes its records from the scanned list.
    void SetUp() override
    {
        tree.add("a.tif", tiff());
        tree.add("b.tif", tiff());
        test::OpenLayoutOfBoxes(hosted, tree,
            { test::PictureBox(tree, 1, 1, "a.tif", "TIFF"),
                test::PictureBox(tree, 2, 2, "a.tif", "TIFF"),
                test::PictureBox(tree, 3, 3, "b.tif", "TIFF") });
        test::ScanCurrentLayout();
        // The name is put together from five parts: the custom text "new_", then the serial and
        // the extension, and two parts set to 0 that add nothing. Preferences are global and
        // outlive a test, so they are written again for each one.
        const std::pair<const char*, QVariant> rule[] = { { "renameNewNameType1", 15 },
            { "renameCustomString1", "new_" }, { "renameNewNameType2", 13 },
            { "renameNewNameType3", 6 }, { "renameNewNameType4", 0 }, { "renameNewNameType5", 0 } };
        for (const auto& [key, value] : rule)
            Globals::setPreferenceValue(QString::fromLatin1(key), value);
    }

    // Copies the rows in list order, so a preview row has the same index as its list row, and asks
    // the real disk which names are taken. Files added later are not seen by this check.
    RenamePreview preview()
    {
        const PictureList<picinfo>& full = PicLists<picinfo>().full;
        std::vector<picinfo> records;
        for (std::int32_t row = 0; row < full.count(); ++row)
            records.push_back(full[row]);
        return BuildRenamePreview(records, CarbonNewNameSettings(),
            [](const QString& path) { return QFileInfo::exists(path); });
    }

    // Runs the batch on the caller's preview and changes it in place, so its cells can be read
    // afterwards. The statuses come back in row order, including rows that were not renamed.
    std::vector<RenameStatus> renamed(RenamePreview& list)
    {
        XTensionRenameHost host;
        RunCancel cancel;
        std::vector<qsizetype> told;
        RenamePreviewRows(list, XTensionRenameHost::currentDocument(), host, cancel,
            [&](qsizetype row) { told.push_back(row); });
        std::vector<RenameStatus> statuses;
        for (const RenameRow& row : list.list.rows)
            statuses.push_back(row.status);
        return statuses;
    }

    // Asks the host's layout and not the picture list, so it shows the link the box really has,
    // even if the list is out of date.
    QString linkOf(boxid32 box)
    {
        return hosted.host->documents().currentLayout()->findBox(box)->picture->path;
    }

    testsupport::FixtureTree tree;
    HostedOrvella5 hosted { HostedOrvella5::Example::closed };
};

// Box 2 places a.tif a second time, so its row is disabled and uses up no serial: b.tif gets 002,
// not 003.
TEST_F(RenameBatch5, EveryFileIsRenamedOnceTheOccurrencesRelinkedAndTheProjectSaved)
{
    RenamePreview list = preview();
    ASSERT_EQ(list.list.rows.size(), 3u);
    EXPECT_EQ(RenamePreviewCell(list, 0, 2), "new_001.tif");
    EXPECT_EQ(RenamePreviewCell(list, 1, 3), "Picture occurrence");
    EXPECT_EQ(RenamePreviewCell(list, 2, 2), "new_002.tif");
    EXPECT_FALSE(IsRenamePreviewRowEnabled(list, 1));

    // Row 1 keeps its occurrence status even though box 2 is relinked, because that happens as
    // part of row 0.
    EXPECT_EQ(renamed(list),
        (std::vector { RenamedSuccessfully, PictureOccurrence, RenamedSuccessfully }));
    EXPECT_EQ(RenamePreviewCell(list, 0, 3), "Renamed successfully");
    EXPECT_FALSE(QFileInfo::exists(tree.path("a.tif")));
    for (const boxid32 box : { 1, 2 })
        EXPECT_EQ(linkOf(box), tree.path("new_001.tif")) << box;
    EXPECT_EQ(linkOf(3), tree.path("new_002.tif"));

    // Reading the project back from disk proves that the new links were saved and not only changed
    // in the open layout. The variant is checked first, as std::get would throw on the wrong
    // alternative.
    const auto saved = sim::quarkxpress::readProject(tree.path("Fixture.qxp"));
    ASSERT_TRUE(std::holds_alternative<sim::quarkxpress::Project>(saved));
    const auto& layout = std::get<sim::quarkxpress::Project>(saved).layouts.front();
    for (const auto& [box, name] :
        { std::pair { 1, "new_001.tif" }, { 2, "new_001.tif" }, { 3, "new_002.tif" } })
        EXPECT_EQ(layout.findBox(box)->picture->path, tree.path(name)) << box;
}

// By the time the import is refused the file already has its new name, so it must be renamed back;
// otherwise both boxes would point to a file that is gone.
TEST_F(RenameBatch5, ARefusedImportRenamesTheFileBackAndLeavesEveryBoxOnIt)
{
    RenamePreview list = preview();
    hosted.host->faults().set(HostOp::filterImportFile32, Fault::error(-36));
    // Row 2 fails with its own error, which shows that the batch goes on after row 0.
    EXPECT_EQ(renamed(list), (std::vector { ErrorRenaming, PictureOccurrence, ErrorRenaming }));
    EXPECT_TRUE(RenamePreviewCell(list, 0, 3).startsWith("Error renaming: "))
        << qPrintable(RenamePreviewCell(list, 0, 3));
    // A failed row stays enabled, unlike the row of an occurrence.
    EXPECT_TRUE(IsRenamePreviewRowEnabled(list, 0));
    EXPECT_TRUE(QFileInfo::exists(tree.path("a.tif")));
    EXPECT_FALSE(QFileInfo::exists(tree.path("new_001.tif")));
    EXPECT_EQ(linkOf(1), tree.path("a.tif"));
    EXPECT_EQ(linkOf(2), tree.path("a.tif"));
    EXPECT_TRUE(hosted.host->errorReports().isEmpty()) << "the batch shows no host errors";
}

// The file appears after the preview has found the name free, so the batch must notice it at the
// moment of renaming. Row 0, done before that, is not undone.
TEST_F(RenameBatch5, AFileThatTookTheNewNameAfterThePreviewIsNeverReplaced)
{
    RenamePreview list = preview();
    tree.add("new_002.tif", "someone else's");
    EXPECT_EQ(
        renamed(list), (std::vector { RenamedSuccessfully, PictureOccurrence, ErrorRenaming }));
    QFile other(tree.path("new_002.tif"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "someone else's");
    EXPECT_EQ(linkOf(3), tree.path("b.tif"));
}

TEST_F(RenameBatch5, TheInPlaceRenameRelinksEveryOccurrenceOrDoesNothing)
{
    // This is a copy, so it goes on naming a.tif after the rename below has changed the list.
    const picinfo first = PicLists<picinfo>().full[0];
    // The same name and an unacceptable one both return XT_NOERR, so the return code alone does
    // not tell whether a rename took place.
    EXPECT_EQ(HandleRenamePicture(first, LocalString::fromQString("a.tif")), XT_NOERR);
    EXPECT_EQ(HandleRenamePicture(first, LocalString::fromQString("x/y.tif")), XT_NOERR);
    EXPECT_TRUE(QFileInfo::exists(tree.path("a.tif"))) << "the same name and a bad one do nothing";

    EXPECT_EQ(HandleRenamePicture(first, LocalString::fromQString(".harbour.tif")), XT_NOERR);
    EXPECT_FALSE(QFileInfo::exists(tree.path("a.tif")));
    // Only the row of box 1 was handed over, yet box 2 follows, since it places the same file.
    for (const boxid32 box : { 1, 2 })
        EXPECT_EQ(linkOf(box), tree.path(".harbour.tif")) << box;
    EXPECT_EQ(
        PicLists<picinfo>().full[0].fileReference.path, tree.path(".harbour.tif").toStdString())
        << "the rows are read again";

    // A new copy is needed, as the first one still refers to a file that no longer exists.
    const picinfo renamed = PicLists<picinfo>().full[0];
    hosted.host->faults().set(HostOp::filterImportFile32, Fault::error(-36));
    // As in the batch, the refused import puts the old file name and link back, but here the error
    // is returned and the host reports it.
    EXPECT_NE(HandleRenamePicture(renamed, LocalString::fromQString("c.tif")), XT_NOERR);
    EXPECT_TRUE(QFileInfo::exists(tree.path(".harbour.tif")));
    EXPECT_EQ(linkOf(1), tree.path(".harbour.tif"));
    EXPECT_FALSE(hosted.host->errorReports().isEmpty()) << "the host shows its relink errors";
}

} // namespace
} // namespace carbon::v5
