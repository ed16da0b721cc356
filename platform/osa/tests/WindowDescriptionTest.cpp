// Window descriptions: what a good one builds, and faulty ones refused with where the fault is.
#include "platform/osa/WindowDescription.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One description uses most of the optional keys, and each check reads one back from the built
// views. Menu items come in three forms: a plain title, an object with its own settings, and "-"
// for a separator.
TEST(WindowDescription, BuildsTheViewsItDescribes)
{
    QString error;
    const auto window = osa::ReadWindowDescription(QByteArrayLiteral(R"({
        "window": "Main", "title": "Pictures", "size": [500, 300], "views": [
          {"kind": "popup button", "name": "reveal", "frame": [10, 10, 120, 24], "pulls down": true,
           "items": ["Reveal", {"title": "Show", "enabled": false}, "-", "Finder"]},
          {"kind": "popup button", "name": "none", "frame": [10, 40, 120, 24], "items": ["A", "B"],
           "current": 0},
          {"kind": "text field", "name": "label", "frame": [10, 70, 100, 20], "contents": "Name:",
           "alignment": "right", "enabled": false},
          {"kind": "button", "name": "Trigger1-Relink", "frame": [0, 0, 10, 10], "visible": false},
          {"kind": "scroll view", "name": "list", "frame": [150, 10, 340, 280],
           "autoresize": ["width", "height"],
           "table": {"name": "list", "multiple selection": true, "columns": [
             {"name": "page", "title": "Page", "width": 40}, {"name": "name", "title": "Name"}]}}
        ]})"),
        error);
    ASSERT_TRUE(window) << error.toStdString();
    EXPECT_EQ(window->title(), QStringLiteral("Pictures"));
    // The description gives only a size, so the window's bounds start at 0, 0.
    EXPECT_EQ(window->bounds(), (osa::Bounds { 0, 0, 500, 300 }));
    // The cast relies on the "kind" in the description; child() returns a plain view.
    const auto* reveal = static_cast<osa::PopUpButton*>(window->child(QStringLiteral("reveal")));
    ASSERT_EQ(reveal->itemCount(), 4);
    EXPECT_TRUE(reveal->pullsDown());
    EXPECT_FALSE(reveal->items()[1].enabled);
    EXPECT_TRUE(reveal->items()[2].separator);
    // Without "current" a pop-up would start on its first item; 0 asks for none.
    EXPECT_EQ(
        static_cast<osa::PopUpButton*>(window->child(QStringLiteral("none")))->currentItem(), 0);
    const auto* label = static_cast<osa::TextField*>(window->child(QStringLiteral("label")));
    EXPECT_EQ(label->contents(), QStringLiteral("Name:"));
    EXPECT_EQ(label->alignment(), osa::TextAlignment::Right);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(window->child(QStringLiteral("Trigger1-Relink"))->isVisible());
    const osa::View* scroll = window->child(QStringLiteral("list"));
    // The table has the same name as its scroll view and is found only through it, one level
    // further down.
    const auto* table = static_cast<osa::TableView*>(scroll->child(QStringLiteral("list")));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->allowsMultipleSelection());
    // Columns count from 0, so the second one is 1.
    EXPECT_EQ(table->columnNamed(QStringLiteral("name")), 1);
    EXPECT_EQ(table->columns()[0].width, 40);
    // The table has no frame of its own. It fills its scroll view, whose frame is [150, 10, 340,
    // 280], and as bounds are relative to the parent it starts at 0, 0.
    EXPECT_EQ(table->bounds(), (osa::Bounds { 0, 0, 340, 280 }));
}

// Each description has one fault, and the message must name the key or view at fault so that its
// writer can find it.
TEST(WindowDescription, FaultyDescriptionsAreRefusedSayingWhere)
{
    const struct {
        const char* json;
        // A part of the expected message, not all of it. Views are given by their index from 0,
        // with the name added if there is one, and nested views are joined by >: the second view
        // in box "b" is views[0] (“b”) > views[1] (“x”). A button without a name is just views[0].
        const char* where;
    } cases[] = {
        { "{\"window\": \"W\", \"size\": [10, 10], \"views\": [", "Not a window description" },
        { "{\"size\": [10, 10]}", "\u201Cwindow\u201D" },
        { "{\"window\": \"W\", \"size\": [10]}", "\u201Csize\u201D" },
        { "{\"window\": \"W\", \"size\": [10, 10], \"colour\": 1}", "\u201Ccolour\u201D" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"slider\", \"name\": "
          "\"s\", "
          "\"frame\": [0, 0, 1, 1]}]}",
            "views[0] (\u201Cs\u201D): \u201Ckind\u201D" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"button\", \"frame\": [0, "
          "0, 1]}]}",
            "views[0]: \u201Cframe\u201D" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"box\", \"name\": \"b\", "
          "\"frame\": [0, 0, 1, 1], \"views\": [{\"kind\": \"button\", \"name\": \"x\", \"frame\": "
          "[0, 0, 1, 1]}, {\"kind\": \"text field\", \"name\": \"x\", \"frame\": [0, 0, 1, 1]}]}]}",
            "views[0] (\u201Cb\u201D) > views[1] (\u201Cx\u201D): another view is named" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"button\", \"name\": "
          "\"x\", "
          "\"frame\": [0, 0, 1, 1], \"items\": []}]}",
            "\u201Citems\u201D is no key" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"popup button\", "
          "\"name\": "
          "\"p\", \"frame\": [0, 0, 1, 1], \"items\": [\"A\"], \"current\": 2}]}",
            "\u201Ccurrent\u201D" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"scroll view\", \"name\": "
          "\"l\", \"frame\": [0, 0, 1, 1], \"table\": {\"name\": \"l\", \"columns\": []}}]}",
            "table: a table needs" },
        { "{\"window\": \"W\", \"size\": [9, 9], \"views\": [{\"kind\": \"text field\", \"name\": "
          "\"t\", \"frame\": [0, 0, 1, 1], \"editable\": \"yes\"}]}",
            "\u201Ceditable\u201D" },
    };
    for (const auto& c : cases) {
        QString error;
        // Refused as a whole: even when earlier views were read without fault, no window comes
        // back.
        EXPECT_EQ(osa::ReadWindowDescription(QByteArray(c.json), error), nullptr) << c.json;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.where))) << error.toStdString();
    }
}

// Two failures at different stages: a file that can't be opened, and one that is read but holds a
// faulty description. Both messages must name the file.
TEST(WindowDescription, AFileThatCannotBeReadSaysSo)
{
    QString error;
    EXPECT_EQ(osa::LoadWindowDescription(QStringLiteral("/nonexistent/Main.window.json"), error),
        nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/Main.window.json")))
        << error.toStdString();

    // The folder and the file in it are removed when this goes out of scope.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Broken.window.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON, but "window" has to be a text, so the fault is found by the description reader
    // and not by the JSON parser.
    file.write("{\"window\": 3}");
    // Closing writes out what is buffered; the loader opens the file again by its path and could
    // otherwise find it empty.
    file.close();
    EXPECT_EQ(osa::LoadWindowDescription(path, error), nullptr);
    // The same string still held the first failure's message, so this also shows that a new
    // failure replaces it.
    EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
}
