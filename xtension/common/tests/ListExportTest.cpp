// The picture list exported from the XTension's window: a modal save panel, the report
// written in each format, and the written file never opened.
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "tests/support/DocumentReaders.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QFile>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

struct Preferences : GlobalsAccess { };

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(XTensionListExport, EachFormatWrittenFromAModalSavePanelAndNeverOpened)
{
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "pictures/forest.png" },
        { 3, "gone/boats.png", true } });
    QStringList opened;
    project.nib().session().actions().system.openFile
        = [&opened](const QString& path) { opened << path; };
    const struct {
        qint64 format;
        const char* file;
        QByteArray signature;
    } cases[] = {
        { 0, "xtension-picture-list.rtf", "{\\rtf" },
        { 1, "xtension-picture-list.doc", QByteArray::fromHex("d0cf11e0a1b11ae1") },
        { 2, "xtension-picture-list.pdf", "%PDF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Preferences().setGlobal(c.format, "exportFormat");
        Preferences().setGlobal(true, "openWithOpenExportedFile");
        const QString path = testsupport::samplesFolder() + "/" + c.file;
        QFile::remove(path);
        project.alerts.chosen.push_back({ path });
        project.alerts.panels.clear();
        project.nib().session().openAndExport().exportButtonAction();

        ASSERT_EQ(project.alerts.panels.size(), 1u);
        EXPECT_EQ(project.alerts.panels[0].sheetParent, nullptr);
        const QByteArray written = contentsOf(path);
        EXPECT_TRUE(written.startsWith(c.signature));
        if (c.format == 0) {
            for (const char* name : { "harbour.png", "forest.png", "boats.png" })
                EXPECT_TRUE(written.contains(name)) << name;
        }
        if (c.format == 2) {
            const std::optional<testsupport::PDFInfo> info = testsupport::pdfInfo(path);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->pages, 1);
        }
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(project.alerts.alerts.empty());
}

} // namespace
} // namespace xtension::test
