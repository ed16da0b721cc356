// The rename tool in the XTension: the XTension's name components, the files renamed and
// their boxes relinked through the host on its main thread, each relink believed only once the
// box is read again, and the host's batch-renamed notification after the batch.
#include "browser/core/PictureLists.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;

RenameTable& renameTable(LinkedProject& project)
{
    RenameTable* table = project.nib().session().renameTable();
    EXPECT_NE(table, nullptr);
    return *table;
}

// The preview, then "Rename" confirmed; the batch has ended when it returns.
void renameAll(LinkedProject& project)
{
    RenameTable& table = renameTable(project);
    table.previewAndRenameButtonAction();
    project.alerts.buttons.push_back(0); // "Rename"
    table.renameWindow().renameAndSaveButton()->click();
}

QList<qint64> renameStatuses()
{
    QList<qint64> statuses;
    for (qint64 i = 0; i < G_RENAMEPICCOUNT; ++i)
        statuses << G_RENAMEPICLIST[std::size_t(i)].details->renameStatus;
    return statuses;
}

struct Preferences : GlobalsAccess { };

qint64 code(RenameStatus status)
{
    return kXTensionRenameProfile.statusCode(status);
}

TEST(XTensionRename, FilesRenamedByTheLayoutNameAndEveryBoxRelinkedThroughTheHost)
{
    LinkedProject project(
        { { 1, "pictures/a.png" }, { 2, "pictures/a.png" }, { 3, "pictures/b.png" } });
    project.host->callLog().clear();
    renameAll(project);

    EXPECT_EQ(renameStatuses(),
        (QList<qint64> { code(RenameStatus::RenamedSuccessfully),
            code(RenameStatus::RenamedSuccessfully), code(RenameStatus::PictureOccurrence) }));
    const QString first = project.tree.path("pictures/Layout 1_001.png");
    const QString second = project.tree.path("pictures/Layout 1_002.png");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(project.tree.path("pictures/a.png")));
    const QString aPath = project.hostPath(1);
    EXPECT_TRUE(aPath == first || aPath == second) << aPath.toStdString();
    EXPECT_EQ(project.hostPath(2), aPath);
    EXPECT_EQ(project.record(2).posixPath, aPath);
    // One notification after the batch; every request on the host's main thread.
    EXPECT_EQ(project.host->batchRenameNotifications(), 1);
    EXPECT_TRUE(project.host->callLog().offMainThread().isEmpty());
    EXPECT_EQ(renameTable(project).renameWindow().cancelButton()->text(), "Done");
}

TEST(XTensionRename, ARelinkTheHostDidNotDoRenamesTheFileBack)
{
    LinkedProject project({ { 1, "pictures/a.png" } });
    // The host answers success and keeps the old link.
    project.host->faults().set(HostOp::filterRelink, Fault::empty());
    renameAll(project);

    EXPECT_EQ(renameStatuses(), QList<qint64> { code(RenameStatus::ErrorRenaming) });
    EXPECT_TRUE(G_RENAMEPICLIST[0].details->renameError.endsWith("(-2)"))
        << G_RENAMEPICLIST[0].details->renameError.toStdString();
    EXPECT_TRUE(QFile::exists(project.tree.path("pictures/a.png")));
    EXPECT_FALSE(QFile::exists(project.tree.path("pictures/Layout 1_001.png")));
    EXPECT_EQ(project.hostPath(1), project.tree.path("pictures/a.png"));
    EXPECT_EQ(project.host->batchRenameNotifications(), 1);
}

TEST(XTensionRename, TheCancelKeyIsSeenWhileTheBatchRunsOnTheMainThread)
{
    LinkedProject project(
        { { 1, "pictures/a.png" }, { 2, "pictures/b.png" }, { 3, "pictures/c.png" } });
    renameTable(project).setBatchGroupSize(1);
    // Esc pressed as soon as the host has relinked the first file.
    bool pressed = false;
    QObject::connect(project.host.get(), &sim::quarkxpress::QuarkXPressHost::documentsChanged,
        project.host.get(), [&] {
            if (std::exchange(pressed, true))
                return;
            QCoreApplication::postEvent(&renameTable(project).renameWindow(),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
    renameAll(project);

    EXPECT_EQ(renameStatuses(),
        (QList<qint64> { code(RenameStatus::RenamedSuccessfully), code(RenameStatus::Canceled),
            code(RenameStatus::Canceled) }));
    // The first row's file renamed; the other two keep their names.
    int kept = 0;
    for (const char* name : { "pictures/a.png", "pictures/b.png", "pictures/c.png" })
        kept += QFile::exists(project.tree.path(name));
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(QFile::exists(project.tree.path("pictures/Layout 1_001.png")));
    EXPECT_EQ(project.host->batchRenameNotifications(), 1);
}

TEST(XTensionRename, TheProjectNameWithOrWithoutItsExtension)
{
    LinkedProject project({ { 1, "pictures/a.png" } });
    RenameTable& table = renameTable(project);
    for (const auto& [remove, expected] :
        { std::pair { true, "Catalogue_001.png" }, std::pair { false, "Catalogue.qxp_001.png" } }) {
        Preferences().setGlobal(3, "renameNewNameType1");
        Preferences().setGlobal(remove, "renameRemoveDocumentExtension");
        table.previewAndRenameButtonAction();
        ASSERT_EQ(G_RENAMEPICCOUNT, 1);
        EXPECT_EQ(G_RENAMEPICLIST[0].details->renameNewName, expected);
        table.renameWindow().cancelButton()->click();
    }
}

} // namespace
} // namespace xtension::test
