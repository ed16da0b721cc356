/*
 * Opens a small one-layout project in the hosted program, runs the picture scan over it and hands
 * the resulting records back to the tests. A test first adds its picture files to the tree,
 * describes its boxes as JSON, and has them written to Fixture.qxp and opened. Scanning then fills
 * the shared lists, from which records are looked up by box and read as text. Setup failures are
 * recorded without stopping the caller, so later checks still run.
 */
#include "carbon/v5/tests/ScanFixture.h"

#include "carbon/common/DocumentWalk.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/DocumentScan.h"
#include "tests/support/ProgramWide.h"
#include "tests/support/RecordingApplications.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace carbon::v5::test {

namespace {

struct Desktop {
    testsupport::FixtureTree tree;
};

void install(Desktop&)
{
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/orvella-viewer.desktop");
    // The base name written here is the one mimeapps.list refers to below, so the two must change
    // together.
    testsupport::writeFile(applications,
        testsupport::desktopEntry(
            "Picture Viewer", "true %f", "MimeType=image/jpeg;image/tiff;\nX-AppVersion=2.4\n"));
    testsupport::writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/mimeapps.list"),
        "[Default Applications]\nimage/jpeg=orvella-viewer.desktop\n"
        "image/tiff=orvella-viewer.desktop\n");
}

const testsupport::ProgramWide<Desktop> gDesktop(install);

} // namespace

std::int32_t ScanCurrentLayout()
{
    const std::int32_t count = GetNumberOfDocPictures();
    // The lists are allocated for the count before BuildFullPictureList fills them, so the order
    // of these calls matters.
    EXPECT_EQ(InitializePictureListsInMemory<picinfo>(count), noErr);
    BuildFullPictureList();
    return count;
}

const picinfo& RowOfBox(boxid32 box)
{
    const PictureList<picinfo>& full = Lists().full;
    const std::int32_t row = full.rowOfBox(box);
    if (row < 0) {
        ADD_FAILURE() << "no row of box " << box;
        // A recorded failure does not end the function, so it still has to return something; being
        // static, the empty record outlives the call.
        static const picinfo none;
        return none;
    }
    return full[row];
}

QString AttributeText(const picinfo& record, std::int16_t attribute)
{
    LocalString text;
    GetPictureAttributeString(attribute, record, text);
    return text.toQString();
}

void OpenLayoutOfBoxes(HostedOrvella5& hosted, testsupport::FixtureTree& tree,
    const QJsonArray& boxes, const QJsonArray& selection)
{
    OpenLayoutOfBoxes(*hosted.host, tree, boxes, selection);
}

void OpenLayoutOfBoxes(carbon::test::QuarkXPressHost& host, testsupport::FixtureTree& tree,
    const QJsonArray& boxes, const QJsonArray& selection)
{
    // Page 1 stands alone in its spread and pages 2 and 3 share the next, so boxes can be placed
    // on pages 1 to 3.
    const QJsonObject layout {
        { "name", "Layout 1" },
        { "units", QJsonObject { { "horizontal", "millimeters" }, { "vertical", "millimeters" } } },
        { "layers", QJsonArray { QJsonObject { { "name", "Default" } } } },
        { "masterSpreads",
            QJsonArray { QJsonObject { { "name", "Blank Single" } },
                QJsonObject { { "name", "Blank Facing" }, { "pages", 2 } },
                QJsonObject { { "name", "A-Master" } } } },
        { "spreads",
            QJsonArray {
                QJsonObject { { "pages", QJsonArray { QJsonObject { { "label", "1" } } } } },
                QJsonObject { { "pages",
                    QJsonArray { QJsonObject { { "label", "2" } },
                        QJsonObject { { "label", "3" } } } } } } },
        { "boxes", boxes },
        { "selection", selection },
    };
    const QJsonObject project { { "name", "Fixture.qxp" }, { "layouts", QJsonArray { layout } } };
    const QString path = tree.add("Fixture.qxp", QJsonDocument(project).toJson());
    const auto opened = host.openProject(path);
    // The result holds a QString only when opening failed, and that text becomes the failure
    // message.
    if (const auto* error = std::get_if<QString>(&opened))
        ADD_FAILURE() << error->toStdString();
}

QJsonObject PictureBox(const testsupport::FixtureTree& tree, std::int64_t id, int page,
    const QString& path, const QString& type, const QJsonObject& extra)
{
    const QFileInfo file(tree.path(path));
    // The file must be in the tree before this call, or the box is recorded with the present time.
    const QDateTime modified
        = file.exists() ? file.lastModified().toUTC() : QDateTime::currentDateTimeUtc();
    QJsonObject picture { { "path", path }, { "type", type },
        { "modified", modified.toString(Qt::ISODateWithMs) },
        { "size", QJsonObject { { "width", 100 }, { "height", 50 } } } };
    // Inserted last, and insert replaces a key already there, so extra can override the type, size
    // or time set above.
    for (auto field = extra.begin(); field != extra.end(); ++field)
        picture.insert(field.key(), field.value());
    // The cast picks one QJsonValue constructor where std::int64_t is a different type from qint64
    // and the call would be ambiguous.
    return QJsonObject { { "id", QJsonValue(qint64(id)) },
        { "placement", QJsonObject { { "page", page } } },
        { "bounds", QJsonObject { { "x", 10 }, { "y", 10 }, { "width", 100 }, { "height", 50 } } },
        { "picture", picture } };
}

} // namespace carbon::v5::test
