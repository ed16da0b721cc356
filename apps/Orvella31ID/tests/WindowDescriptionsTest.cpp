// "Main" and "Relink" as described: every control the engine's scripts name, of the kind they
// take it for, laid out inside its window at the default size, and screenshots of both.
#include "apps/Orvella31ID/tests/Orvella31Windows.h"
#include "platform/osa/ViewWidgets.h"
#include "platform/osa/WindowWidget.h"
#include "tests/support/DocumentReaders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orvella31test;

namespace {

// One expected view: the window it is in, the names leading down to it from that window, and its
// kind.
struct Named {
    const char* window;
    QStringList path;
    osa::ViewKind kind;
};

// Appends one entry for each name, all of one kind and in one container. The box is the path to
// that container: empty for views directly in the window, while {"LEFTPLACARD"} and
// "LEFTPLACARD_PAGE" give the path LEFTPLACARD/LEFTPLACARD_PAGE.
void addAll(std::vector<Named>& out, const char* window, const QStringList& box,
    std::initializer_list<const char*> names, osa::ViewKind kind)
{
    for (const char* name : names)
        out.push_back(Named { window, box + QStringList { QString::fromUtf8(name) }, kind });
}

// Builds the table the first test walks. A control that a script of the engine starts to name
// belongs here too, under the kind the script calls it by.
std::vector<Named> namedByTheEngine()
{
    using K = osa::ViewKind;
    std::vector<Named> all;
    // The empty path, for views directly in a window; the entries of "Relink" use it as well.
    const QStringList main;
    const QStringList placard { QStringLiteral("LEFTPLACARD") };
    // These are the outer scroll views. The tables inside bear the same names and are looked at on
    // their own in the test.
    addAll(all, "Main", main, { "imainwap_list", "imainwap_findmatcheslist" }, K::ScrollView);
    addAll(all, "Main", main,
        { "imainwap_picturecountandselectedstatic", "imainwap_findeditfield" }, K::TextField);
    addAll(
        all, "Main", main, { "iprogressbar", "imainwap_findchasingarrows" }, K::ProgressIndicator);
    // Check boxes, push buttons and triggers share the one kind Button; what tells a check box
    // apart is its style, which the test asks for separately.
    addAll(all, "Main", main,
        { "imainwap_findbutton", "MAINWAP_ITEM_findrelinkbutton", "MAINWAP_ITEM_findrevealbutton",
            "MAINWAP_ITEM_findopenbutton", "imainwap_showmasterpagepictures",
            "imainwap_showduplicateentries", "Trigger1-Relink", "Trigger2-ReloadPic",
            "Trigger3-ReimportPic", "Trigger4-EmbedPic", "Trigger5-ForceListUpdate",
            "Trigger6-Print", "Trigger7-Suppress" },
        K::Button);
    addAll(all, "Main", main,
        { "imainwap_findvolumespopup", "MAINWAP_ITEM_findstopsearchpopup",
            "MAINWAP_ITEM_optionsdoubleclickpopup", "MAINWAP_ITEM_optionscustomcolumnpopup",
            "MAINWAP_ITEM_REVEALPOPDOWNBUTTON", "MAINWAP_ITEM_LINKPOPDOWNBUTTON",
            "MAINWAP_ITEM_UPDATEPOPDOWNBUTTON", "MAINWAP_ITEM_MOVEPOPDOWNBUTTON",
            "MAINWAP_ITEM_SELECTPOPDOWNBUTTON", "MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON" },
        K::PopUpButton);
    // The box comes before its contents, so if it is missing the failure names the box and not the
    // first field in it.
    addAll(all, "Main", main, { "LEFTPLACARD" }, K::Box);
    addAll(all, "Main", placard,
        { "LEFTPLACARD_NAMEEDIT", "LEFTPLACARD_NAMENOTEDITABLE", "LEFTPLACARD_PAGE",
            "LEFTPLACARD_SIZE", "LEFTPLACARD_DIMENSIONS", "LEFTPLACARD_ANGLE",
            "LEFTPLACARD_SCALING", "LEFTPLACARD_DATEMODIFIED", "LEFTPLACARD_FORMAT",
            "LEFTPLACARD_MODEL", "LEFTPLACARD_RESOLUTION", "LEFTPLACARD_EFFRESOLUTION",
            "LEFTPLACARD_CREATOR", "LEFTPLACARD_SUPPRESS", "LEFTPLACARD_FONTS",
            "LEFTPLACARD_COLORS", "LEFTPLACARD_STATUS", "LEFTPLACARD_COLORPROFILE",
            "LEFTPLACARD_FINDERCOMMENTS", "LEFTPLACARD_DEVICEMAKE", "LEFTPLACARD_FOCAL",
            "LEFTPLACARD_ISOSPEED", "LEFTPLACARD_EXPOSURE", "LEFTPLACARD_SELECTIONLABEL" },
        K::TextField);
    addAll(all, "Main", placard,
        { "LEFTPLACARD_PATHPOPUP", "LEFTPLACARD_DIMENSIONSPOPUP", "LEFTPLACARD_SUPPRESSPOPUP",
            "LEFTPLACARD_FONTSPOPUP", "LEFTPLACARD_COLORSPOPUP" },
        K::PopUpButton);
    addAll(all, "Main", placard, { "LEFTPLACARD_ALLOWRENAMINGBUTTON" }, K::Button);
    addAll(all, "Main", placard, { "LEFTPLACARD_PREVIEW", "LEFTPLACARD_STATUSICON" }, K::ImageView);
    addAll(all, "Relink", main,
        { "RELINK_ITEM_OLDNAME", "RELINK_ITEM_NEWNAME", "RELINK_ITEM_WARNING" }, K::TextField);
    addAll(all, "Relink", main,
        { "RELINK_ITEM_REPLACEALLOCCURRENCES", "RELINK_ITEM_RETAINPREVIOUSATTRIBUTES" }, K::Button);
    return all;
}

// Every view inside its container, at the default size.
void expectInside(const osa::View& container)
{
    // A child's bounds count from its container's top left corner, so they are held against 0 and
    // the container's width and height, not against its left and right. In a box 200 wide a child
    // may end at 200 but not at 201, wherever the box itself lies.
    const osa::Bounds& outer = container.bounds();
    for (const auto& child : container.children()) {
        const osa::Bounds& b = child->bounds();
        EXPECT_TRUE(
            b.left >= 0 && b.top >= 0 && b.right <= outer.width() && b.bottom <= outer.height())
            << child->name().toStdString() << " leaves " << container.name().toStdString();
        expectInside(*child);
    }
}

} // namespace

TEST(Orvella31Windows, EveryControlTheEngineNamesIsThereOfItsKind)
{
    auto windows = loadWindows();
    for (const Named& named : namedByTheEngine()) {
        const osa::View* view = find(*windows, QString::fromUtf8(named.window), named.path);
        // Stops the test at the first missing view, as the casts further down dereference what
        // they look up without asking.
        ASSERT_NE(view, nullptr) << named.path.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(view->kind(), named.kind) << named.path.join(QLatin1Char('/')).toStdString();
    }
    // The cast to Button is unchecked. It holds for the three paths below because the loop above
    // has found each of them to be there and of kind Button.
    const auto checkBox = [&](const char* window, const QStringList& path) {
        return in<osa::Button>(*windows, QString::fromUtf8(window), path).style()
            == osa::ButtonStyle::CheckBox;
    };
    EXPECT_TRUE(checkBox("Main", { QStringLiteral("imainwap_showmasterpagepictures") }));
    EXPECT_TRUE(checkBox("Main",
        { QStringLiteral("LEFTPLACARD"), QStringLiteral("LEFTPLACARD_ALLOWRENAMINGBUTTON") }));
    EXPECT_TRUE(checkBox("Relink", { QStringLiteral("RELINK_ITEM_REPLACEALLOCCURRENCES") }));
    // The triggers are looked up by number among the window's direct children, whatever follows
    // the hyphen. The hyphen is part of the prefix so that 1 would not also match a name starting
    // with "Trigger10".
    for (int trigger = 1; trigger <= 7; ++trigger) {
        const osa::View* button = nullptr;
        for (const auto& child : windows->window(QStringLiteral("Main"))->children()) {
            if (child->name().startsWith(QStringLiteral("Trigger%1-").arg(trigger)))
                button = child.get();
        }
        ASSERT_NE(button, nullptr);
        // A trigger stays hidden from the user; the engine's scripts work it by changing its
        // bounds.
        EXPECT_FALSE(button->isVisible());
    }

    // The tables: the picture list's 8 columns, the 7th the custom one; the matches' 3.
    const osa::TableView& list = pictureList(*windows);
    // Asserted, not just expected, because the next line reads the column at index 6. Columns
    // count from 0 here and from 1 in the scripts, so that one is the scripts' table column 7.
    ASSERT_EQ(list.columnCount(), 8);
    EXPECT_EQ(list.columns()[6].name, QStringLiteral("custom"));
    EXPECT_TRUE(list.allowsMultipleSelection());
    const auto& matches = in<osa::TableView>(*windows, QStringLiteral("Main"),
        { QStringLiteral("imainwap_findmatcheslist"), QStringLiteral("imainwap_findmatcheslist") });
    // Guards the three reads by index below in the same way.
    ASSERT_EQ(matches.columnCount(), 3);
    EXPECT_EQ(matches.columns()[0].name, QStringLiteral("volume"));
    EXPECT_EQ(matches.columns()[1].name, QStringLiteral("name"));
    EXPECT_EQ(matches.columns()[2].name, QStringLiteral("kind"));

    // The pop-downs: item 1 their title; the select pop-down's items 6 to 23 the attributes.
    for (const char* name : { "MAINWAP_ITEM_REVEALPOPDOWNBUTTON", "MAINWAP_ITEM_LINKPOPDOWNBUTTON",
             "MAINWAP_ITEM_UPDATEPOPDOWNBUTTON", "MAINWAP_ITEM_MOVEPOPDOWNBUTTON",
             "MAINWAP_ITEM_SELECTPOPDOWNBUTTON", "MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON" }) {
        const auto& popDown
            = in<osa::PopUpButton>(*windows, QStringLiteral("Main"), { QString::fromUtf8(name) });
        EXPECT_TRUE(popDown.pullsDown()) << name;
        // A pop-up that pulls down shows its first item as its title whichever item is chosen, so
        // the title takes up item 1 and the commands start at item 2.
        EXPECT_EQ(popDown.shownTitle(), popDown.items().front().title) << name;
    }
    const auto& select = in<osa::PopUpButton>(
        *windows, QStringLiteral("Main"), { QStringLiteral("MAINWAP_ITEM_SELECTPOPDOWNBUTTON") });
    // The scripts enable "menu items 6 thru 23" in one go, so the count and both ends of that
    // range matter: index 5 is item 6, "Page", and index 22 is item 23, "Status". An item added in
    // front of them would shift the range.
    ASSERT_EQ(select.itemCount(), 23);
    EXPECT_EQ(select.items()[5].title, QStringLiteral("Page"));
    EXPECT_EQ(select.items()[22].title, QStringLiteral("Status"));
    EXPECT_EQ(in<osa::PopUpButton>(*windows, QStringLiteral("Main"),
                  { QStringLiteral("MAINWAP_ITEM_optionscustomcolumnpopup") })
                  .itemCount(),
        11);
    EXPECT_EQ(in<osa::PopUpButton>(*windows, QStringLiteral("Main"),
                  { QStringLiteral("LEFTPLACARD"), QStringLiteral("LEFTPLACARD_SUPPRESSPOPUP") })
                  .items()
                  .front()
                  .title,
        QStringLiteral("Print"));

    // Starts from each window itself; the recursion then takes in boxes, scroll views and what
    // they hold.
    for (const auto& window : windows->windows())
        expectInside(*window);
}

TEST(Orvella31Windows, ScreenshotsAtTheDefaultSizeShowEveryTextWhole)
{
    auto windows = loadWindows();
    for (const auto& [name, file] : { std::pair { "Main", "orvella31-main-empty.png" },
             std::pair { "Relink", "orvella31-relink-empty.png" } }) {
        osa::WindowWidget widget(*windows->window(QString::fromUtf8(name)));
        widget.show();
        QApplication::processEvents();
        // Checked before the texts are measured: had the widget grown to fit its contents, the
        // widths below would not be those the user gets by default.
        EXPECT_EQ(
            widget.size(), QSize(widget.window().defaultWidth(), widget.window().defaultHeight()));
        // The label has no meta-object of its own: findChildren would take every widget for one.
        for (const QWidget* child : widget.findChildren<QWidget*>()) {
            const auto* label = dynamic_cast<const osa::ElidedLabel*>(child);
            // Visibility is asked relative to the widget, so labels that start out hidden are
            // passed over, and a cut text in one of them does not fail the test.
            if (label && label->isVisibleTo(&widget)) {
                EXPECT_FALSE(label->isElided()) << name << ": " << label->text().toStdString();
            }
        }
        for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
            const auto* push = qobject_cast<const QPushButton*>(button);
            // The pixels a button needs besides its text: 24 for a check box, 36 for a push button
            // with a menu, 16 for others. A text 60 pixels wide thus asks for a button of at least
            // 84, 96 or 76.
            const int indicator = qobject_cast<const QCheckBox*>(button) ? 24
                : push && push->menu()                                   ? 36
                                                                         : 16;
            if (button->isVisibleTo(&widget)) {
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + indicator,
                    button->width())
                    << name << ": " << button->text().toStdString();
            }
        }
        // Every item is measured, not only the one shown, since any of them can become the shown
        // one. Hidden combo boxes are measured too. With 28 pixels added, an item 100 wide needs a
        // box of 128.
        for (const QComboBox* combo : widget.findChildren<QComboBox*>()) {
            for (int i = 0; i < combo->count(); ++i) {
                EXPECT_LE(
                    combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 28, combo->width())
                    << name << ": " << combo->itemText(i).toStdString();
            }
        }
        EXPECT_TRUE(widget.grab().save(
            QDir(testsupport::screenshotsFolder()).filePath(QString::fromUtf8(file))));
    }
}
