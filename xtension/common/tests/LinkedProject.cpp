/*
 * Builds a one-page project with a box for each requested picture, opens it in a started host and
 * reads it into the XTension's window. The constructor starts the host and adds the XTension
 * before it opens the project, then calls load(), which the window needs to see the layout. The
 * members select() and record() work on the global picture lists and not on the project, so a test
 * that changes files or links calls load() again before it relies on them.
 */
#include "xtension/common/tests/LinkedProject.h"

#include "browser/core/PictureLists.h"
#include "platform/carbon/MacTypes.h"
#include "sim/common/FileStamp.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/OrvellaWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace xtension::test {

using namespace sim::quarkxpress;

// The 8 by 6 size is the one the constructor gives each picture. A failed save is reported but
// does not stop the test, and the path is returned either way.
QString writePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return path;
}

LinkedProject::LinkedProject(const std::vector<PlacedPicture>& pictures, const QVariantMap& stored)
    : storedPreferences(stored.isEmpty() ? QVariant() : QVariant(stored))
    , host(std::make_unique<QuarkXPressHost>(testedHost()))
{
    host->start();
    const XTensionRecord& xtension = addLinkedXTension(*host);
    EXPECT_EQ(xtension.state, XTensionRecord::State::active) << xtension.problem.toStdString();

    Layout layout;
    layout.name = QStringLiteral("Layout 1");
    layout.layers = { Layer { QStringLiteral("Default") } };
    layout.masterSpreads = { MasterSpread { QStringLiteral("A-Master") } };
    layout.setSpreads({ Spread { { Page { QStringLiteral("1") } } } });
    for (const PlacedPicture& placed : pictures) {
        const QString path = tree.path(placed.relativePath);
        // A file the test wrote beforehand is kept as it is.
        if (!placed.missing && !placed.pasted && !QFileInfo::exists(path))
            writePicture(path);
        Picture picture;
        if (placed.pasted) {
            picture.source = PictureSource::pasted;
        } else {
            picture.path = path;
        }
        picture.fileType = FourCC("PNGf");
        picture.size = { 8, 6 };
        // The box takes the file's own modification time, so the link starts out up to date; where
        // there is no stamp, the current time stands in.
        const std::optional<sim::FileStamp> stamp = sim::fileStamp(path);
        picture.modified = stamp ? stamp->modified : QDateTime::currentDateTimeUtc();
        Box box;
        box.id = placed.box;
        box.bounds = { 10, 10, 80, 60 };
        box.picture = picture;
        layout.addBox(box);
    }
    Project project;
    project.path = tree.path(QStringLiteral("Catalogue.qxp"));
    project.name = QStringLiteral("Catalogue.qxp");
    project.layouts = { layout };
    host->openProject(project);
    load();
}

// Members go in reverse order, so the host quits while the folder and the scripted alerts still
// exist.
LinkedProject::~LinkedProject() = default;

OrvellaNib& LinkedProject::nib() const
{
    return *MainXT::GetInstance()->menu()->nib();
}

void LinkedProject::load()
{
    nib().window().runFullIQuarkAndDocumentLoading();
}

void LinkedProject::select(const std::vector<BoxId>& boxes)
{
    // Each displayed record is written, so boxes left out are deselected and an empty vector
    // clears the selection.
    for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i) {
        picinfo& record = G_DISPLAYPICLIST[std::size_t(i)];
        record.selected
            = std::find(boxes.begin(), boxes.end(), BoxId(record.pictureID)) != boxes.end();
    }
}

picinfo LinkedProject::record(BoxId box) const
{
    picinfo found;
    // The failure is not fatal: a box that is not listed gives a default record.
    EXPECT_TRUE(GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(box), &found))
        << box;
    return found;
}

QString LinkedProject::hostPath(BoxId box)
{
    const Box* found = layout().findBox(box);
    // A pasted picture was given no path, so it reads as empty, like an unknown box or one without
    // a picture.
    return found && found->picture ? found->picture->path : QString();
}

} // namespace xtension::test
