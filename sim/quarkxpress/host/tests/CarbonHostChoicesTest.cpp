// What the Carbon-era hosts answer beyond their boxes and dialogs: a folder chosen in their
// choose-folder dialog, a box's picture unlinked to its bare name or left without a disk file,
// and the file types their import filter takes.
#include "platform/filemanager/FSSpecs.h"
#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

using xtkit::XTOp;

// The 3.01 host with the example open and the client linked.
struct CarbonExample {
    PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    CarbonExample()
    {
        HostOptions options;
        options.kit = HostKit::carbon301;
        host = std::make_unique<QuarkXPressHost>(options);
        host->start();
        LinkedCarbonClient::addTo(*host, xtkit::XTKit301());
        const auto opened = host->openProject(example.project);
        if (const auto* error = std::get_if<QString>(&opened))
            ADD_FAILURE() << error->toStdString();
    }
    // A box of the current layout whose picture links a file that is there.
    Box& linkedBox()
    {
        Layout& layout = *host->documents().currentLayout();
        for (const Box& box : layout.boxes())
            if (box.picture && box.picture->source == PictureSource::file
                && QFileInfo(box.picture->path).isFile())
                return *layout.findBox(box.id);
        ADD_FAILURE() << "no linked picture";
        return *layout.findBox(layout.boxes().front().id);
    }
};

TEST(CarbonHostChoices, ChooseFolderAnswersTheFoldersVolumeAndOwnDirectory)
{
    CarbonExample hosted;
    const QString folder = hosted.example.tree.path("work/pictures");
    FSSpec expected;
    ASSERT_EQ(FSSpecForPath(folder + "/x", &expected), fnfErr);
    const struct {
        QStringList chosen;
        XTError result;
    } cases[] = {
        { { folder }, XT_NOERR },
        { {}, XTError(userCanceledErr) },
        { { hosted.example.picture(QFileInfo(hosted.linkedBox().picture->path).fileName()) },
            XTError(dirNFErr) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.join(",").toStdString());
        testsupport::ScriptedAlerts alerts;
        alerts.chosen.push_back(c.chosen);
        std::int16_t volume = 7;
        std::int32_t directory = 7;
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::xdChooseFolder>(
                      LinkedCarbonClient::string("Choose a folder:"),
                      LinkedCarbonClient::string(""), &volume, &directory),
            c.result);
        ASSERT_EQ(alerts.panels.size(), 1u);
        EXPECT_EQ(alerts.panels[0].kind, appkit::PanelRequest::Kind::OpenFolder);
        EXPECT_EQ(alerts.panels[0].message, "Choose a folder:");
        // Nothing is answered unless a folder was chosen.
        EXPECT_EQ(volume, c.result == XT_NOERR ? expected.vRefNum : 7);
        EXPECT_EQ(directory, c.result == XT_NOERR ? expected.parID : 7);
    }
}

TEST(CarbonHostChoices, AnUnlinkedPictureKeepsItsNameOrLosesItsFile)
{
    CarbonExample hosted;
    Box& box = hosted.linkedBox();
    const QString name = QFileInfo(box.picture->path).fileName();
    const Picture before = *box.picture;

    // Linked to its bare name, as a picture-file record of volume 0 and folder 0 leaves it.
    box.picture->path = name;
    box.picture->carbon.linkStatus.reset();
    EXPECT_EQ(linkStatus(*box.picture), LinkStatus::missing);
    // The host names the file without volume or folder, even with a file of that name in the
    // working folder.
    const QString working = QDir::currentPath();
    QDir::setCurrent(QFileInfo(before.path).absolutePath());
    EXPECT_EQ(linkStatus(*box.picture), LinkStatus::missing);
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 1;
    ASSERT_EQ(LinkedCarbonClient::call<XTOp::pictureOfBox32>(boxid32(box.id), &picture, &noFile),
        XT_NOERR);
    EXPECT_EQ(noFile, 0);
    XTFileRef file = nullptr;
    ASSERT_EQ(LinkedCarbonClient::call<XTOp::pictureFile>(picture, &file), XT_NOERR);
    std::uint8_t exists = 1;
    std::int16_t volume = 1;
    std::int32_t folder = 1;
    QXStringRef hfs = nullptr;
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::fileExists>(file, &exists), XT_NOERR);
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::fileLocation>(file, &volume, &folder), XT_NOERR);
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::fileHFSPath>(file, &hfs), XT_NOERR);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(folder, 0);
    EXPECT_EQ(LinkedCarbonClient::take(hfs), name);
    LinkedCarbonClient::call<XTOp::fileRelease>(file);
    QDir::setCurrent(working);

    ASSERT_EQ(LinkedCarbonClient::call<XTOp::pictureRemoveFileRecord32>(boxid32(box.id)), XT_NOERR);
    EXPECT_EQ(linkStatus(*box.picture), LinkStatus::noDiskFile);
    EXPECT_TRUE(box.picture->path.isEmpty());
    EXPECT_EQ(box.picture->size, before.size);
    ASSERT_EQ(LinkedCarbonClient::call<XTOp::pictureOfBox32>(boxid32(box.id), &picture, &noFile),
        XT_NOERR);
    EXPECT_EQ(noFile, 1);

    // A box without a picture has nothing to unlink.
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::pictureRemoveFileRecord32>(boxid32(0)), kParamErr);
}

TEST(CarbonHostChoices, TheImportableTypesFillWhatTheyAreGiven)
{
    CarbonExample hosted;
    const OSType tiff = FourCC("TIFF"), eps = FourCC("EPSF"), jpeg = FourCC("JPEG");
    hosted.host->importTypes() = { tiff, eps, jpeg };
    const struct {
        std::int32_t capacity;
        std::vector<std::uint32_t> written;
    } cases[] = {
        { 5, { tiff, eps, jpeg, 0, 9 } },
        { 3, { tiff, eps, jpeg } },
        { 2, { tiff, eps, 9 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        std::vector<std::uint32_t> types(c.written.size(), 9);
        std::int32_t count = -1;
        ASSERT_EQ(
            LinkedCarbonClient::call<XTOp::filterImportTypes>(c.capacity, types.data(), &count),
            XT_NOERR);
        EXPECT_EQ(types, c.written);
        EXPECT_EQ(count, std::min(c.capacity, 3));
    }
}

} // namespace
} // namespace sim::quarkxpress::test
