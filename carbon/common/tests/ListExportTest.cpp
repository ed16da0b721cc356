// The picture list's export: the document's layout as text and attributes, then the export
// from the open-with panel over the formats project (the format pop-up and the name, the
// columns without thumbnails, the RTF and Word files read back by other programs, and the
// alerts of an empty document and a file that cannot be written).
#include "carbon/common/ListExport.h"

#include "browser/tools/openexport/PictureListExport.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListExportDocument.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::HostedOrvella5;
using test::whileDialogShows;
using xtkit::XTOp;

TEST(Orvella5ListExport, TheDocumentsLayout)
{
    // The second row has an empty name, to show that an empty cell keeps its place.
    ListExportTable table { "Spring", "1 March 2026 09:30", "Sans", { "Page", "Name" },
        { { "1", "boats.jpg" }, { "2", "" } } };
    const appkit::AttributedText text = ListExportDocument(table);
    const QString heading = "Picture List for Layout: Spring\r\rDate: 1 March 2026 09:30\r\r\r";
    const QString titles = "Page\tName\t\r\r\r";
    // A tab follows each cell, the last one included, and three returns end a row. The second row
    // therefore reads 2, tab, tab: the second tab belongs to the empty name, and without it the
    // columns would shift.
    EXPECT_EQ(text.string(), heading + titles + "1\tboats.jpg\t\r\r\r2\t\t\r\r\r");

    // Heading bold 14 and centred, titles bold 11, cells plain 11 in the list's font.
    const auto attributesAt = [&text](qsizetype at) {
        // A run's end is the offset just past it. The heading is 60 characters long, so offset 60
        // is the first letter of the titles, and a run that ends at 60 does not hold it.
        for (const auto& run : text.runs()) {
            if (at < run.end)
                return text.attributeTable()[std::size_t(run.attributes)];
        }
        return appkit::TextAttributes {};
    };
    const appkit::TextAttributes first = attributesAt(0);
    EXPECT_TRUE(first.bold);
    EXPECT_EQ(first.pointSize, 14);
    EXPECT_EQ(first.fontFamily, "Sans");
    EXPECT_TRUE(first.centred);
    const appkit::TextAttributes title = attributesAt(heading.size());
    EXPECT_TRUE(title.bold);
    EXPECT_FALSE(title.centred);
    EXPECT_EQ(title.pointSize, 11);
    // The titles take 13 characters, two words with their tabs and three returns, so the first
    // cell starts at 60 + 13 = 73.
    const appkit::TextAttributes cell = attributesAt(heading.size() + titles.size());
    EXPECT_FALSE(cell.bold);
    EXPECT_EQ(cell.pointSize, 11);
    // The font given in the table, Sans, shows in the heading but not in the cells.
    EXPECT_EQ(cell.fontFamily, "Lucida Grande");

    table.rows.clear();
    EXPECT_EQ(ListExportDocument(table).string(), heading + titles) << "no rows: no blocks";

    EXPECT_EQ(GetFormattedDateString(QDateTime()), "Unknown");
    // The locale is passed in so that the result does not hang on the machine's settings. Just the
    // date and the time are looked for, which leaves the wording around them open.
    const QString date = GetFormattedDateString(QDateTime(QDate(2026, 3, 1), QTime(9, 30)),
        QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(date.contains("March 1, 2026")) << date.toStdString();
    EXPECT_TRUE(date.contains("9:30")) << date.toStdString();
}

// A program that gives no output yields an empty text, so the caller's search for the heading
// fails and the missing reader is noticed.
QString readBack(const QString& program, const QStringList& arguments)
{
    const std::optional<QByteArray> out = testsupport::readerOutput(program, arguments);
    return out ? testsupport::decodeUnits(*out) : QString();
}

TEST(Orvella5ListExport, FromTheOpenWithPanel)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    {
        PrefBytes prefs = UserPrefs();
        // Bit 3 is switched on and the other settings bits keep their values.
        prefs.setInteger(PrefItem::settings, prefs.integer(PrefItem::settings) | (1 << 3));
        prefs.setInteger(PrefItem::currentPanel, 0);
        // Columns 2 and 5 show thumbnails.
        prefs.setInteger(PrefItem::columnOptions, 22, 1);
        // The last argument counts from nought, so 4 is column 5, as 1 above is column 2.
        prefs.setInteger(PrefItem::columnOptions, 22, 4);
    }
    // Stored before the dialog opens, since it is the opening that has to turn the format and the
    // name round.
    SetOpenAndExportIntGlobal(kExportPDF, "exportFormat");
    SetOpenAndExportStringGlobal("Layout list.pdf", "exportFileName");
    testsupport::FixtureTree tree;
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* area = window.findChild<QStackedWidget*>("item200");
            ASSERT_NE(area, nullptr);
            QWidget* panels = area->widget(0); // the open-with page
            ASSERT_NE(panels, nullptr);
            auto* format = panels->findChild<QComboBox*>("item15");
            auto* name = panels->findChild<QLineEdit*>("item16");
            auto* button = panels->findChild<QPushButton*>("item21");
            ASSERT_TRUE(format && name && button);

            // A stored PDF format is taken as Rich Text at opening, the name made to agree.
            EXPECT_EQ(format->currentIndex(), 0);
            EXPECT_EQ(GetOpenAndExportIntGlobal("exportFormat"), kExportRichText);
            EXPECT_EQ(name->text(), "Layout list.rtf");
            format->setCurrentIndex(1);
            // Qt emits activated for a user's choice but not for setCurrentIndex, so the test
            // emits it by hand. The same goes for textEdited after setText below.
            emit format->activated(1);
            EXPECT_EQ(name->text(), "Layout list.doc");
            name->setText("Picture list");
            emit name->textEdited(name->text());
            format->setCurrentIndex(0);
            emit format->activated(0);
            EXPECT_EQ(name->text(), "Picture list.rtf") << "a name without an extension";

            const ListExportTable table = MainTableForExport();
            // Asserted, since titles and cells are picked out by index further down.
            ASSERT_EQ(table.titles.size(), 12u);
            ASSERT_EQ(table.rows.size(), std::size_t(Records().displayCount()));
            for (const std::vector<QString>& row : table.rows)
                EXPECT_EQ(row.size(), 12u);
            EXPECT_EQ(table.titles[0], "Page");

            testsupport::ScriptedAlerts alerts;
            const QString rtf
                = QDir(testsupport::samplesFolder()).filePath("orvella5-picture-list.rtf");
            const QString doc
                = QDir(testsupport::samplesFolder()).filePath("orvella5-picture-list.doc");
            // One answer for the save panel is queued ahead of each click.
            alerts.chosen.push_back({ rtf });
            button->click();
            ASSERT_EQ(alerts.panels.size(), 1u);
            EXPECT_EQ(alerts.panels[0].fileName, "Picture list.rtf");
            format->setCurrentIndex(1);
            emit format->activated(1);
            alerts.chosen.push_back({ doc });
            button->click();
            // The folder in this path does not exist, so the panel succeeds and the writing fails.
            alerts.chosen.push_back({ tree.path("no such folder/list.doc") });
            button->click();
            // Exactly one message over the three exports: the two good ones raised none.
            EXPECT_EQ(alerts.messages(), QStringList { kExportSaveErrorAlert });

            const QString firstName = table.rows[2][1];
            // Every text contains the empty one, so with an empty name the searches below would
            // prove nothing.
            ASSERT_FALSE(firstName.isEmpty());
            // Independent programs read the files, so a mistake shared by the writer and its own
            // reader cannot hide. The width options turn off line wrapping in antiword and catdoc,
            // which could otherwise split a long name and make the search miss it.
            const QString fromRTF = readBack("unrtf", { "--text", rtf });
            const QString fromWord = readBack("antiword", { "-w", "0", "-m", "UTF-8.txt", doc });
            const QString fromCatdoc = readBack("catdoc", { "-w", "-d", "utf-8", doc });
            for (const QString* read : { &fromRTF, &fromWord, &fromCatdoc }) {
                EXPECT_TRUE(read->contains("Picture List for Layout: ")) << read->toStdString();
                EXPECT_TRUE(read->contains(firstName)) << read->toStdString();
                EXPECT_FALSE(read->contains("Thumb"));
            }

            // With no pictures there is nothing to export.
            Records().dispose();
            ExportButtonAction();
            EXPECT_EQ(alerts.messages().last(), kNoPictureListAlert);
            // Still the three panels of the three clicks: the empty list is reported before a file
            // name is asked for.
            EXPECT_EQ(alerts.panels.size(), 3u);
        });
}

} // namespace
} // namespace carbon
