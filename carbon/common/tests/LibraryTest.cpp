// The dialog, string and file library: texts between Pascal strings and host strings in both
// encodings, the string list, item texts, states and meta-lists, alerts, files, page texts and
// the progress bar with its one cancel.
#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/FileHelpers.h"
#include "carbon/common/HostProbes.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "platform/filemanager/FileManagerState.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "tests/support/ScriptedAlerts.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using xtkit::XTOp;

// The HostString gives its reference back on return, so a round trip should leave no live string
// in the host.
LocalString throughTheHost(const QString& text)
{
    const HostString string(text);
    LocalString read;
    GetLocalStringFromQXStringRef(string.get(), read);
    return read;
}

TEST(HostStrings, TextsComeBackInMacRomanOrElseUTF8CutBetweenCharacters)
{
    HostedOrvella5 hosted;
    // A null `read` means the text itself is expected. Mac Roman takes one byte a character, hence
    // 15 for the first text; the second needs five characters of 3 bytes and four of 1, hence 19.
    // The cut comes at 254 bytes. In the fourth case 253 letters and two 3-byte characters make
    // 259; cutting at 254 would leave a single byte of the first Japanese character, so the text
    // ends at 253.
    const struct {
        QString text;
        TextEncoding encoding;
        std::size_t bytes;
        QString read;
    } cases[] = {
        { QString::fromUtf8("Café – Logo.tif"), TextEncoding::MacRoman, 15, {} },
        { QString::fromUtf8("東京の写真.tif"), TextEncoding::UTF8, 19, {} },
        { QString(300, u'a'), TextEncoding::MacRoman, 254, QString(254, u'a') },
        { QString(253, u'a') + QString::fromUtf8("東京"), TextEncoding::UTF8, 253,
            QString(253, u'a') },
        { QString(), TextEncoding::MacRoman, 0, {} },
    };
    for (const auto& c : cases) {
        const LocalString read = throughTheHost(c.text);
        EXPECT_EQ(read.encoding, c.encoding) << c.text.left(20).toStdString();
        EXPECT_EQ(read.bytes().size(), c.bytes) << c.text.left(20).toStdString();
        EXPECT_EQ(read.toQString(), c.read.isNull() ? c.text : c.read);
    }
    // A name no Mac OS Roman byte holds reads as itself after the trip, not as "?".
    const QString greek = QString::fromUtf8("Αθήνα.jpg");
    EXPECT_EQ(throughTheHost(throughTheHost(greek).toQString()).toQString(), greek);
    // A string reference left behind by one of the trips above would show up in this count.
    EXPECT_EQ(hosted.host->handles().live().strings, 0);
}

TEST(HostStrings, ComparisonsTheStringListAndTheOtherHelpers)
{
    HostedOrvella5 hosted;
    const LocalString roman = LocalString::fromQString(QString::fromUtf8("Café.tif"));
    LocalString utf8;
    SetPascalBytes(utf8.text, "Caf\xC3\xA9.tif");
    utf8.encoding = TextEncoding::UTF8;
    // The same name has different bytes here: é is the one byte 8E in Mac Roman and the two bytes
    // C3 A9 in UTF-8. The comparison must go by the characters, not the bytes.
    EXPECT_TRUE(StringsAreEqual(roman, utf8));
    EXPECT_TRUE(StringsAreEqual(roman, LocalString::fromMacRoman("Caf\x8E.tif")));
    // An accent counts as a difference, so é does not match a plain e.
    EXPECT_FALSE(StringsAreEqual(roman, LocalString::fromMacRoman("Cafe.tif")));
    // The call log shows that the host's own comparison was used along the way.
    EXPECT_TRUE(callsFrom(*hosted.host).contains("xtnumstr 9 compare Pascal strings"));

    {
        // The four host strings live in this block alone; otherwise the count at the end of the
        // test would include them.
        const HostString a(QStringLiteral("Logo.tif"));
        const HostString b(QStringLiteral("Logo.tif"));
        const HostString c(QStringLiteral("logo.tif"));
        EXPECT_TRUE(QXStringsAreEqual(a.get(), b.get()));
        EXPECT_FALSE(QXStringsAreEqual(a.get(), c.get()));
        // A reference the host did not hand out compares as unequal, with no crash and no error to
        // handle.
        EXPECT_FALSE(QXStringsAreEqual(a.get(), reinterpret_cast<QXStringRef>(0x1234)));
        const HostString broken(QString(QChar(0xD800)) + "x"); // a surrogate without its pair
        // The same reference stands on both sides and the answer is still no, so identical
        // references must not be short-cut to equal.
        EXPECT_FALSE(QXStringsAreEqual(broken.get(), broken.get()));
    }

    LocalString text;
    EXPECT_EQ(GETSTRING(text, 1), XT_NOERR);
    EXPECT_EQ(text.toQString(), "Kestrin Orvella...");
    EXPECT_EQ(GETSTRING(text, 2), XT_NOERR);
    EXPECT_EQ(text.toQString(), "Kestrin Orvella 5.0.0 Preferences.prf");
    EXPECT_EQ(GETSTRING(text, 75), -192) << "beyond the list";
    // A failed lookup empties the text. It held string 2 just before, which a caller ignoring the
    // error would otherwise go on using.
    EXPECT_TRUE(text.isEmpty());

    MyOSTypeToString(FourCC("EPSF"), text);
    EXPECT_EQ(text.toQString(), "EPSF");
    // The conversion works in place: the length byte 3 goes, the letters move down by one and the
    // terminator lands where the c was. The x lies beyond the length and must not turn up in the
    // result.
    unsigned char pascal[] = { 3, 'a', 'b', 'c', 'x' };
    MyMacOnlyConvertToCStr(pascal);
    EXPECT_STREQ(reinterpret_cast<const char*>(pascal), "abc");

    // Page keys: a page, or beside one on the pasteboard (the current layout's labels).
    GetPageSectionNumber(0, 4 << 16, 0, text);
    // In this key the page is in the high half: 4 << 16 is page 4, labelled B-1.
    EXPECT_EQ(text.toQString(), "B-1");
    // Here the low half holds the page, 5, which follows B-1 and so reads B-2; the dagger marks
    // the pasteboard.
    GetPageSectionNumber(0, (2003 << 16) | 5, 0, text);
    EXPECT_EQ(text.toQString(), QString::fromUtf8("†B-2"));
    color_getstring(1, 3, 0, 0, text);
    EXPECT_EQ(text.toQString(), "Cyan");
    // The lookup runs both ways: number 3 gives Cyan, and the name Magenta gives the next number,
    // 4.
    EXPECT_EQ(color_findbyname(1, LocalString::fromMacRoman("Magenta"), 0), 4);
    EXPECT_EQ(hosted.host->handles().live().strings, 0);
}

TEST(DialogLibrary, ItemTextsStatesMetaListsAndTheProgressBarWithItsOneCancel)
{
    HostedOrvella5 hosted;
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            // The calls below pass an item number and no dialog, so the main dialog is made the
            // current one for the length of this function.
            const CurrentDialog main(g_orvelladlgid);
            auto* status = window.findChild<QLabel*>("item206");
            // A failed ASSERT leaves just this lambda; the dialog is then closed and the checks
            // after whileDialogShows still run.
            ASSERT_NE(status, nullptr);
            xd_txt_settext(206, LocalString::fromQString(QString::fromUtf8("東京 – 3 pictures")));
            EXPECT_EQ(status->text(), QString::fromUtf8("東京 – 3 pictures"));
            LocalString title;
            xd_btn_gettext(1, title, 0);
            EXPECT_EQ(title.toQString(), "Done");

            // Setting the same field twice must add one meta-list, not two. The last argument, 1,
            // makes the text bold, as the font check shows.
            const auto heldBefore = hosted.host->handles().live().metalists;
            SetOneMetalistTextField(206, LocalString::fromMacRoman("Bold"), 1);
            SetOneMetalistTextField(206, LocalString::fromMacRoman("Again"), 1);
            EXPECT_EQ(status->text(), "Again");
            EXPECT_TRUE(status->font().bold());
            EXPECT_EQ(hosted.host->handles().live().metalists, heldBefore + 1);

            QWidget* done = window.findChild<QWidget*>("item1");
            const QRect before = done->geometry();
            // The numbers are offsets from the present place, not a position: 10 to the left and 4
            // down, with the size kept.
            Move1Control(1, -10, 4);
            EXPECT_EQ(done->geometry(), before.translated(-10, 4));
            Disable1Control(1);
            EXPECT_FALSE(done->isEnabled());
            Enable1Control(1);
            EXPECT_TRUE(done->isEnabled());
            EXPECT_TRUE(IsADialogOpen());

            QWidget* bar = window.findChild<QWidget*>("item4");
            EXPECT_TRUE(bar->isHidden());
            // The bar and the status text take turns: showing one hides the other, and
            // HideProgressBar swaps them back.
            EnableProgressBar(4);
            EXPECT_FALSE(bar->isHidden());
            EXPECT_TRUE(status->isHidden());
            // The result tells whether the user cancelled, so false means the run may go on.
            EXPECT_FALSE(UpdateProgressBar(4, 10, 5));
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key goes straight to the bar, so the test does not depend on which widget has
            // the focus.
            QCoreApplication::sendEvent(bar, &escape);
            EXPECT_TRUE(UpdateProgressBar(4, 10, 6));
            // The one press cancels the run for everyone who asks after it.
            EXPECT_TRUE(IsProgressBarCanceled());
            EXPECT_TRUE(UpdateProgressBar(4, 10, 7));
            HideProgressBar(4);
            EXPECT_TRUE(bar->isHidden());
            EXPECT_FALSE(status->isHidden());
        });
    EXPECT_FALSE(IsADialogOpen());
    // The meta-list held while the dialog was open has to be given back once it closes.
    EXPECT_EQ(hosted.host->handles().live().metalists, 0);
}

TEST(DialogLibrary, AlertsAreTheSystemsOrTheHostsWithTheParameterText)
{
    // The host looks this alert up by its number, 25400, and puts the parameter text in place of
    // ^0.
    const QJsonObject alert { { "message", "Could not relink ^0." }, { "style", "note" } };
    HostedOrvella5 hosted(HostedOrvella5::Example::open, sim::quarkxpress::HostKit::carbon5, {},
        QJsonObject { { "alerts", QJsonObject { { "25400", alert } } } });
    testsupport::ScriptedAlerts alerts;
    // The answers are used in order: the help alert takes the first 0, the first question the
    // second 0, which is OK, and the second question the 1, which is Cancel.
    alerts.buttons = { 0, 0, 1 };
    DisplayHelpAlert(LocalString::fromMacRoman("Please choose a folder first."), {});
    EXPECT_TRUE(DisplayOKCancelAlert(LocalString::fromMacRoman("Proceed?"), {}));
    EXPECT_FALSE(DisplayOKCancelAlert(LocalString::fromMacRoman("Proceed?"), {}));
    DisplayErrorCode(-1204);
    DisplayParamTextAlert(LocalString::fromQString(QString::fromUtf8("東京.tif")), 25400);
    // Even without texts this puts up an alert, the sixth.
    ShowMessage(nullptr, nullptr, true, 0, 0);
    // An ASSERT, because the checks below index into the list.
    ASSERT_EQ(alerts.alerts.size(), 6u);
    EXPECT_EQ(alerts.alerts[0].style, appkit::AlertStyle::Informational);
    EXPECT_TRUE(alerts.alerts[0].buttons.isEmpty()); // the system's OK
    EXPECT_EQ(alerts.alerts[1].buttons, (QStringList { "OK", "Cancel" }));
    EXPECT_EQ(alerts.alerts[3].message, "-1204");
    EXPECT_EQ(alerts.alerts[4].message, QString::fromUtf8("Could not relink 東京.tif."));
    // Of the six alerts, just one beeps.
    EXPECT_EQ(alerts.beeps, 1);
    EXPECT_EQ(hosted.host->handles().live().strings, 0);
}

TEST(FileHelpers, ExistenceNamesPathsAndVersions)
{
    // The long name has 74 characters, more than the 63 bytes an FSSpec's name can hold, so its
    // full form cannot come from the spec's name alone.
    testsupport::FixtureTree tree { { "Pictures/Logo.tif", "tiff" },
        { "Pictures/" + QString(70, u'n') + ".tif", "long" }, { "Pictures/notes.orvella-x", "?" } };
    // Naming the temporary folder as the volume Work gives paths a fixed form such as
    // Work:Pictures:Logo.tif, wherever the folder really is.
    filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path(), "Work" } }));
    HostedOrvella5 hosted;
    EXPECT_FALSE(FileExists(FSSpec {}));
    FSSpec logo;
    ASSERT_EQ(FSSpecForPath(tree.path("Pictures/Logo.tif"), &logo), noErr);
    EXPECT_TRUE(FileExists(logo));
    FSSpec folder;
    ASSERT_EQ(FSMakeFSSpec(logo.vRefNum, logo.parID, "", &folder), noErr);
    FSSpec emptyName = folder;
    // With an empty name, the parent ID alone identifies the folder, here Pictures.
    emptyName.parID = logo.parID;
    SetFSSpecName(emptyName, {}, 0);
    EXPECT_TRUE(FolderExists(emptyName)); // the folder itself
    FSSpec gone = logo;
    SetFSSpecName(gone, "Gone.tif", 0);
    EXPECT_FALSE(FileExists(gone));

    LocalString text = LocalString::fromMacRoman("unchanged");
    GetPathStringFromFileSpec(gone, text);
    // A file that does not exist leaves the text as it was, so callers must not take the text as
    // proof of success.
    EXPECT_EQ(text.toQString(), "unchanged");
    GetPathStringFromFileSpec(logo, text);
    EXPECT_EQ(text.toQString(), "Work:Pictures:Logo.tif");
    FSSpec longName;
    FSSpecForPath(tree.path("Pictures/" + QString(70, u'n') + ".tif"), &longName);
    GetLongFileNameFromFSSpec(longName, text);
    EXPECT_EQ(text.toQString(), QString(70, u'n') + ".tif");
    GetFileNameFromFileFSSpec(logo, text);
    EXPECT_EQ(text.toQString(), "Logo.tif");
    FSRef unknown;
    // The file is no application and has no version to report, which yields the word Unknown and
    // not an empty text.
    unknown.path = QFile::encodeName(tree.path("Pictures/notes.orvella-x")).toStdString();
    GetApplicationVersionFromFinder(unknown, text);
    EXPECT_EQ(text.toQString(), "Unknown");
    EXPECT_EQ(DeleteFile(logo), noErr);
    EXPECT_FALSE(FileExists(logo));
    EXPECT_EQ(hosted.host->handles().live().strings, 0);
    EXPECT_EQ(hosted.host->handles().live().files, 0);
    // The volume table is shared by the whole process, so it is put back for the tests that
    // follow.
    filemanager::resetVolumeTable();
}

TEST(HostProbes, RunningXTensionsAndPackagesWithAnAlias)
{
    testsupport::FixtureTree tree { { "Pictures/Logo.tif", "tiff" },
        { "Pictures/Book.app/Contents/Info.plist", "<plist/>" },
        { "Pictures/Book.app/A folder/", {} }, { "Pictures/Plain/Logo link", {} } };
    // The link is the one entry in the package that leads to another file. The Contents folder and
    // the plain folder beside it have to be passed over to reach it.
    ASSERT_TRUE(QFile::link(tree.path("Pictures/Logo.tif"), tree.path("Pictures/Book.app/Z logo")));
    filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path(), "Work" } }));
    HostedOrvella5 hosted;
    EXPECT_TRUE(IsXTensionRunning(kOrvellaXTensionID));
    EXPECT_FALSE(IsXTensionRunning(0x4E4F4E45));

    FSSpec package;
    ASSERT_EQ(FSSpecForPath(tree.path("Pictures/Book.app"), &package), noErr);
    FSSpec target;
    EXPECT_TRUE(IdentifyPackage(package, &target));
    // The target is the file the link points to, not the link itself.
    EXPECT_EQ(PathOfFSSpec(target), tree.path("Pictures/Logo.tif"));
    FSSpec plain;
    ASSERT_EQ(FSSpecForPath(tree.path("Pictures/Plain"), &plain), noErr);
    // The entry called "Logo link" in this folder is an ordinary file; its name does not make it a
    // link.
    EXPECT_FALSE(IdentifyPackage(plain, &target)); // a folder, but no package
    FSSpec file;
    ASSERT_EQ(FSSpecForPath(tree.path("Pictures/Logo.tif"), &file), noErr);
    // An ordinary file is turned down as well, here with no target asked for.
    EXPECT_FALSE(IdentifyPackage(file, nullptr));
    filemanager::resetVolumeTable();
}

} // namespace
} // namespace carbon::test
