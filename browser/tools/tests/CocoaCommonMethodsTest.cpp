/*
 * Checks a set of helpers for files, alerts, panels and control sizes. The file tests work on real
 * files and links in a temporary tree. For alerts and panels a scripted service is installed in
 * place of the real one; it gives a prepared answer and keeps each request, so a test can compare
 * both the result and what was asked. Some tests change state of the whole process, such as the
 * volume table, the default locale or the alert service, and put it back before the next test.
 */
#include "browser/tools/CocoaCommonMethods.h"

#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/Folders.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Answers alerts and panels as the test says, and remembers what was asked.
class ScriptedAlerts : public appkit::AlertService {
public:
    // The object installs itself for as long as it lives, so each test needs only a local
    // variable, and one must be gone before the next is made.
    ScriptedAlerts() { appkit::setAlertService(this); }
    ~ScriptedAlerts() override { appkit::setAlertService(nullptr); }

    void beep() override { events << "beep"; }
    int runAlert(const appkit::AlertRequest& request) override
    {
        events << "alert";
        alerts.push_back(request);
        return button;
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        events << "panel";
        panels.push_back(request);
        return chosen;
    }

    // Index of the button to report as pressed, counted in the order the buttons were passed.
    int button = 0;
    // Paths the panel returns; an empty list stands for a cancelled panel.
    QStringList chosen;
    // Beeps, alerts and panels share this list, so their order among each other can be checked.
    QStringList events;
    std::vector<appkit::AlertRequest> alerts;
    std::vector<appkit::PanelRequest> panels;
};

// At namespace scope, so that the lambdas in the panel table below can use it without a capture.
const CocoaCommonMethods common;

TEST(CocoaCommonMethods, ExistenceOfFilesAndFolders)
{
    testsupport::FixtureTree tree;
    const QString file = tree.add("Job/pic.jpg", "x");
    const QString folder = tree.path("Job");
    // Links are followed: one to a folder counts as a folder. The second link points to nothing
    // and counts as neither file nor folder.
    QFile::link(folder, tree.path("folder-link"));
    QFile::link(tree.path("gone"), tree.path("broken-link"));
    const struct {
        QString path;
        bool file;
        bool folder;
    } cases[] = {
        { file, true, false },
        { folder, false, true },
        { tree.path("folder-link"), false, true },
        { tree.path("broken-link"), false, false },
        { tree.path("Job/gone.jpg"), false, false },
        { QString(), false, false },
    };
    // Both questions are put to each path, so a folder must not pass as a file, nor a file as a
    // folder.
    for (const auto& c : cases) {
        EXPECT_EQ(common.checkFileExistance(c.path), c.file) << c.path.toStdString();
        EXPECT_EQ(common.checkFolderExistance(c.path), c.folder) << c.path.toStdString();
    }
}

TEST(CocoaCommonMethods, KindAndSizeOfFiles)
{
    testsupport::FixtureTree tree;
    // The length is given because the data contains zero bytes; without it QByteArray would stop
    // at the first one, after four bytes.
    const QString jpeg = tree.add("pic.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    EXPECT_EQ(common.fileKindString(jpeg), "JPEG image");
    EXPECT_EQ(common.fileSize(jpeg), 11);
    // Neither the name, which has no extension, nor the bytes tell a kind, so the fallback text is
    // expected.
    const QString noise = tree.add("noise", QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(common.fileKindString(noise), "Unknown Kind");
    // A missing file and an empty path give the fallback kind, size 0 and not locked, rather than
    // an error.
    for (const QString& missing : { tree.path("gone.jpg"), QString() }) {
        EXPECT_EQ(common.fileKindString(missing), "Unknown Kind");
        EXPECT_EQ(common.fileSize(missing), 0);
        EXPECT_FALSE(common.fileIsLocked(missing));
    }
}

TEST(CocoaCommonMethods, HFSPathAndTrash)
{
    testsupport::FixtureTree tree;
    // Mounting the tree as "Work" makes the result independent of where the temporary folder lies.
    filemanager::setVolumeTable(
        filemanager::VolumeTable({ { "/", "System" }, { tree.path(), "Work" } }));
    // The volume's name replaces its mount point and colons separate the parts. A colon inside a
    // name would read as a separator, so it turns into a slash: "pic:1.jpg" becomes "pic/1.jpg".
    EXPECT_EQ(common.hfsPathFromPath(tree.path("Job/pic:1.jpg")), QString("Work:Job:pic/1.jpg"));
    EXPECT_EQ(common.hfsPathFromPath(QString()), std::nullopt);

    // The folder is created if need be, so that there is a path to dereference and a place for the
    // file.
    const QString trash = *FindFolderPath(kUserDomain, kTrashFolderType, kCreateFolder);
    QFile(trash + "/pic.jpg").open(QIODevice::WriteOnly);
    EXPECT_TRUE(common.isTrashedFileAtPath(trash + "/pic.jpg"));
    EXPECT_FALSE(common.isTrashedFileAtPath(tree.add("pic.jpg")));
    // The file lies in the trash folder and not in the fixture's tree, so it is removed by hand.
    // The volume table is shared by the process and is reset for the same reason.
    QFile::remove(trash + "/pic.jpg");
    filemanager::resetVolumeTable();
}

TEST(CocoaCommonMethods, FileSizeTextIsNotLocalized)
{
    // A default-constructed QLocale takes the current default, which is put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German would write "1,0 KB" with a comma; the point has to stay. The unit changes at 1023,
    // not 1024.
    EXPECT_EQ(common.stringFromFileSize(1022), "1022 bytes");
    EXPECT_EQ(common.stringFromFileSize(1023), "1.0 KB");
    // 1023 * 1024 bytes are exactly 1023 KB, which already moves on to the next unit: 1023 / 1024
    // is 0.999 and is shown as 1.0 MB.
    EXPECT_EQ(common.stringFromFileSize(1023 * 1024), "1.0 MB");
    QLocale::setDefault(saved);
}

TEST(CocoaCommonMethods, TwoButtonAlertBeepsThenAsks)
{
    // Only the first button, index 0, means yes. A new ScriptedAlerts per round starts with empty
    // lists, so the events are those of one call.
    for (int pressed : { 0, 1 }) {
        ScriptedAlerts alerts;
        alerts.button = pressed;
        EXPECT_EQ(common.displayCautionAlertTwoButtons("Delete?", "It goes.", "Delete", "Keep"),
            pressed == 0);
        EXPECT_EQ(alerts.events, QStringList({ "beep", "alert" }));
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].style, appkit::AlertStyle::Critical);
        EXPECT_EQ(alerts.alerts[0].message, "Delete?");
        EXPECT_EQ(alerts.alerts[0].informativeText, "It goes.");
        EXPECT_EQ(alerts.alerts[0].buttons, QStringList({ "Delete", "Keep" }));
    }
}

TEST(CocoaCommonMethods, PanelsForOneFolderOrFile)
{
    using Kind = appkit::PanelRequest::Kind;
    // chooseFile and chooseFolder bring their own message, while chooseFileWithMessage passes on
    // the one it is given.
    const struct {
        const char* name;
        std::function<std::optional<QString>()> choose;
        Kind kind;
        const char* message;
    } cases[] = {
        { "chooseFolder", [] { return common.chooseFolder(); }, Kind::OpenFolder,
            "Choose a folder:" },
        { "chooseFile", [] { return common.chooseFile(); }, Kind::OpenFile, "Choose a file:" },
        { "chooseFileWithMessage", [] { return common.chooseFileWithMessage("Pick the logo:"); },
            Kind::OpenFile, "Pick the logo:" },
    };
    for (const auto& c : cases) {
        ScriptedAlerts alerts;
        // Nothing is chosen yet, so the first call is a cancelled panel and must give nullopt, not
        // an empty string.
        EXPECT_EQ(c.choose(), std::nullopt) << c.name << " cancelled";
        alerts.chosen = QStringList { "/work/Job" };
        EXPECT_EQ(c.choose(), QString("/work/Job")) << c.name;
        // The cancelled call counts too; its request, at index 0, is the one checked below.
        ASSERT_EQ(alerts.panels.size(), 2u);
        EXPECT_EQ(alerts.panels[0].kind, c.kind) << c.name;
        EXPECT_EQ(alerts.panels[0].message, c.message) << c.name;
        EXPECT_FALSE(alerts.panels[0].allowsMultipleSelection) << c.name;
    }
}

TEST(CocoaCommonMethods, OffsetAndResizeVertically)
{
    QLabel label("Name");
    label.setGeometry(10, 20, 100, 30);
    // The first number moves the top edge and the second changes the height: 20 + 5 = 25 and 30 -
    // 8 = 22. The left edge and the width stay.
    common.offsetAndResizeOneControlVertically(&label, 5, -8);
    EXPECT_EQ(label.geometry(), QRect(10, 25, 100, 22));
    // Works from the geometry the first call left: 25 - 25 = 0 and 22 + 8 = 30.
    common.offsetAndResizeOneControlVertically(&label, -25, 8);
    EXPECT_EQ(label.geometry(), QRect(10, 0, 100, 30));
}

TEST(CocoaCommonMethods, ResizeToFitTextWithMaximumWidth)
{
    QPushButton button("Relink All");
    const QSize fit = button.sizeHint();
    common.resizeControlToFitText(&button, 1000);
    // The button gets 10 more than its size hint, as the maximum of 1000 is far away.
    EXPECT_EQ(button.size(), QSize(fit.width() + 10, fit.height()));
    // The maximum applies after the 10 are added, so here the width ends at the hint itself.
    common.resizeControlToFitText(&button, fit.width());
    EXPECT_EQ(button.size(), QSize(fit.width(), fit.height()));
}

TEST(CocoaCommonMethods, ResizeToFitTextInsideItsParent)
{
    QWidget parent;
    parent.resize(300, 100);
    QLabel label("Short", &parent);
    label.move(100, 10);
    const QSize shortFit = label.sizeHint();
    common.resizeControlToFitText(&label);
    // Without a maximum, 5 is taken off the size hint instead of 10 being added.
    EXPECT_EQ(label.size(), QSize(shortFit.width() - 5, shortFit.height()));

    label.setText(QString(80, 'W'));
    const QSize longFit = label.sizeHint();
    // Makes sure that the long text really is too wide for the parent; otherwise the next check
    // would not test the limit.
    ASSERT_GT(longFit.width() - 5, 300 - 100 - 35);
    common.resizeControlToFitText(&label);
    // The room is the parent's width less the label's left edge and a margin of 35: 300 - 100 - 35
    // = 165. Only the width is limited, not the height.
    EXPECT_EQ(label.size(), QSize(300 - 100 - 35, longFit.height()));

    // Now the room is 300 - 400 - 35 = -135, which must end as 0 and not as a negative width.
    label.move(400, 10);
    common.resizeControlToFitText(&label);
    EXPECT_EQ(label.width(), 0) << "a control right of its parent's edge gets no width";

    // A control without a parent has no edge to keep to, so only the 5 are taken off.
    QLabel alone(QString(80, 'W'));
    common.resizeControlToFitText(&alone);
    EXPECT_EQ(alone.width(), alone.sizeHint().width() - 5);
}

} // namespace
