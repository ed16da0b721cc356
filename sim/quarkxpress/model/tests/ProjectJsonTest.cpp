// Reading project files: the example, and files that are not in the format.
#include "sim/quarkxpress/model/ProjectJson.h"

#include "tests/support/FixtureTree.h"

#include <QDir>

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

// ORVELLA_EXAMPLES_DIR must be a string literal, since it is joined to the file name at compile
// time. The expectations of the next test are tied to what this project holds, so a change to the
// example has to be followed there.
const QString kExample = QStringLiteral(ORVELLA_EXAMPLES_DIR "/Catalogue.qxp");

// Spot checks on the shipped example, chosen so that units, pages, layers, selection, the three
// kinds of placement, grouping and pictures are each looked at once or more.
TEST(ProjectJson, ReadsTheExample)
{
    auto read = readProject(kExample);
    // An assertion, not an expectation: on failure the test must end here, as std::get<Project>
    // would throw. The streamed message is evaluated only on failure, when the variant does hold a
    // ReadError.
    ASSERT_TRUE(std::holds_alternative<Project>(read))
        << std::get<ReadError>(read).message.toStdString();
    const Project& project = std::get<Project>(read);
    EXPECT_EQ(project.name, "Catalogue.qxp");
    // Asserted because layouts[0] is read below; an expectation would go on and index an empty
    // list.
    ASSERT_EQ(project.layouts.size(), 2);
    EXPECT_EQ(project.currentLayout, 0);
    const Layout& print = project.layouts[0];
    EXPECT_EQ(print.horizontalUnits, MeasurementUnit::millimeters);
    EXPECT_EQ(print.pageCount(), 5);
    // Pages count from 1 and spreads from 0, so page 2 on the second spread gives 1.
    EXPECT_EQ(print.spreadOfPage(2), 1);
    EXPECT_EQ(print.masterSpreads.size(), 4);
    EXPECT_FALSE(print.layers[3].visible);
    EXPECT_EQ(print.selection, QList<BoxId> { 130 });

    const Box& pasteboard = *print.findBox(111);
    EXPECT_EQ(pasteboard.placement, (Placement { PlacementKind::pasteboard, 2 }));
    // The placement names pasteboard 2, counted from 1, while spreadOfBox answers an index from 0:
    // hence 1.
    EXPECT_EQ(print.spreadOfBox(pasteboard), 1);
    EXPECT_TRUE(pasteboard.suppressPrint);
    // The expected path is cleaned as well, because the comparison is between plain strings and a
    // leftover ".." or double slash would make equal paths differ.
    EXPECT_EQ(
        pasteboard.picture->path, QDir::cleanPath(ORVELLA_EXAMPLES_DIR "/pictures/texture.psd"));
    const Box& onMaster = *print.findBox(107);
    EXPECT_EQ(onMaster.placement, (Placement { PlacementKind::masterSpread, 2 }));
    const Box& map = *print.findBox(106);
    EXPECT_EQ(map.group, 130u);
    // Box 106 sits directly in group 130, and that group is in no other, so the walk outwards ends
    // after one step.
    EXPECT_EQ(print.outermostBox(106), 130u);
    EXPECT_EQ(map.picture->colorSpace, *colorSpaceCode("CMYK"));
    EXPECT_EQ(print.findBox(113)->picture->source, PictureSource::pasted);
    EXPECT_FALSE(print.findBox(116)->picture.has_value());
    EXPECT_EQ(print.findBox(140)->kind, BoxKind::text);
}

// Writes each malformed text to a file, reads it and compares the message. Each case has one fault
// in an otherwise valid project, so that the message can only come from the rule under test.
TEST(ProjectJson, RefusesFilesNotInTheFormat)
{
    // One layer "L" and one page are the whole surroundings of a box; the cases for layer "Other"
    // and page 2 fail because of exactly that.
    const QByteArray layers = R"("layers": [{"name": "L"}])";
    const QByteArray spreads = R"("spreads": [{"pages": [{"label": "1"}]}])";
    // Wraps box texts into a complete project. The second argument goes in between the spreads and
    // the boxes as further members of the layout, so it has to start with its own comma.
    const auto project = [&](const QByteArray& boxes, const QByteArray& more = {}) {
        return "{\"name\": \"P.qxp\", \"layouts\": [{\"name\": \"A\", " + layers + ", " + spreads
            + more + ", \"boxes\": [" + boxes + "]}]}";
    };
    // A box without faults. Used twice it yields the duplicate id, which is reported at the second
    // one, boxes[1].
    const QByteArray box
        = R"({"id": 1, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 10, "height": 10}})";
    const struct {
        QByteArray json;
        const char* message; // what the message ends with
    } cases[] = {
        { "{\"name\": ", "not valid JSON at byte 9 (unterminated object)." },
        { "[]", "expected a JSON object." },
        { R"({"name": "P.qxp", "layouts": []})", "layouts: expected at least one layout." },
        { project(box + ", " + box), "layouts[0].boxes[1].id: 1 is the id of another box." },
        { project(
              R"({"id": 1, "placement": {"page": 2}, "bounds": {"x": 0, "y": 0, "width": 10, "height": 10}})"),
            "layouts[0].boxes[0].placement.page: there is no page 2 (the layout has 1)." },
        { project(
              R"({"id": 1, "placement": {"page": 1, "masterSpread": "M"}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].placement: expected exactly one of page, pasteboard and "
            "masterSpread." },
        { project(
              R"({"id": 1, "layer": "Other", "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].layer: there is no layer “Other”." },
        { project(
              R"({"id": 1, "group": 1, "kind": "group", "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].group: groups hold each other." },
        { project(
              R"({"id": 1, "group": 7, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].group: there is no group 7." },
        { project(
              R"({"id": 1, "kind": "text", "picture": {}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].picture: only a picture box holds a picture." },
        { project(
              R"({"id": 1, "scale": {"x": 0, "y": 50}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].scale: must not be 0." },
        { project(
              R"({"id": 1, "picture": {"path": "a.jpg", "modified": "2024-01-01T00:00:00Z", "type": "JPG", "size": {"width": 1, "height": 1}}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].picture.type: expected four characters, such as \"JPEG\"." },
        { project(
              R"({"id": 1, "picture": {"path": "a.jpg", "type": "JPEG", "size": {"width": 1, "height": 1}}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].picture.modified: missing (expected a string)." },
        { project({}, R"(, "selection": [5])"), "layouts[0].selection[0]: there is no box 5." },
        // A name cut short at U+0000 would stand for another file.
        { project(
              R"({"id": 1, "picture": {"path": "a.jpg\u0000.txt", "modified": "2024-01-01T00:00:00Z", "type": "JPEG", "size": {"width": 1, "height": 1}}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].picture.path: a file path cannot hold U+0000." },
        { project(
              R"({"id": 1, "picture": {"path": "", "modified": "2024-01-01T00:00:00Z", "type": "JPEG", "size": {"width": 1, "height": 1}}, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].picture.path: expected a file path." },
        // Above 2^53 a number would be rounded to another id.
        { project(
              R"({"id": 9007199254740993, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].id: expected a whole number from 1 to 9007199254740991." },
        { project(
              R"({"id": 1, "group": 9007199254740992, "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
            "layouts[0].boxes[0].group: expected a whole number from 1 to 9007199254740991." },
        { project(box, R"(, "selection": [1e300])"),
            "layouts[0].selection[0]: expected a whole number from 1 to 9007199254740991." },
    };
    testsupport::FixtureTree tree;
    for (const auto& c : cases) {
        // Each case uses the same file name, which the start of the message is checked for.
        const QString path = tree.add("P.qxp", c.json);
        auto read = readProject(path);
        // A file that is wrongly accepted ends the whole test, as there is no message to compare;
        // the text printed tells which case it was.
        ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << c.json.toStdString();
        const QString message = std::get<ReadError>(read).message;
        EXPECT_TRUE(message.startsWith("Cannot open “P.qxp”: ")) << message.toStdString();
        // Only the end is compared, so the wording before the place in the file is left open. The
        // expected texts hold curly quotes and are decoded as UTF-8.
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.message))) << message.toStdString() << "\n"
                                                                    << c.json.toStdString();
        // Clears the name for the next case.
        QFile::remove(path);
    }
}

// Groups nested 5,000 deep, and the same chain closed into a loop at its far end.
TEST(ProjectJson, FollowsDeepGroupChainsOnce)
{
    constexpr int kDepth = 5000;
    const auto layout = [](bool loop) {
        QByteArray boxes;
        for (int id = 1; id <= kDepth; ++id) {
            // Box 1 is in group 2, box 2 in group 3, up to 4999 in 5000. The last box gets 0,
            // meaning no group, or 1, which closes the loop.
            const int group = id < kDepth ? id + 1 : (loop ? 1 : 0);
            // Every box is of kind "group", as each but the first has to hold another. A group of
            // 0 writes no member at all.
            boxes += QByteArray(id > 1 ? ", " : "") + R"({"id": )" + QByteArray::number(id)
                + R"(, "kind": "group", "placement": {"page": 1}, "bounds": {"x": 0, "y": 0, "width": 1, "height": 1})"
                + (group ? R"(, "group": )" + QByteArray::number(group) : QByteArray()) + "}";
        }
        return R"({"name": "Deep.qxp", "layouts": [{"name": "A", "layers": [{"name": "L"}], "spreads": [{"pages": [{"label": "1"}]}], "boxes": [)"
            + boxes + "]}]}";
    };
    testsupport::FixtureTree tree;
    auto read = readProject(tree.add("Deep.qxp", layout(false)));
    ASSERT_TRUE(std::holds_alternative<Project>(read))
        << std::get<ReadError>(read).message.toStdString();
    // From box 1 the walk takes 4999 steps outwards and ends at the box without a group, 5000.
    EXPECT_EQ(std::get<Project>(read).layouts[0].outermostBox(1), BoxId(kDepth));

    // A walk that did not notice the loop would never end on this file.
    read = readProject(tree.add("Loop.qxp", layout(true)));
    ASSERT_TRUE(std::holds_alternative<ReadError>(read));
    // The loop is closed by the last box but reported at the first, boxes[0], which is part of it
    // too.
    EXPECT_TRUE(std::get<ReadError>(read).message.endsWith(
        "layouts[0].boxes[0].group: groups hold each other."))
        << std::get<ReadError>(read).message.toStdString();
}

TEST(ProjectJson, RefusesMorePagesThanThePasteboardNumbersLeave)
{
    // 2001 pages, one above the limit, all in a single spread: the limit is on the pages of the
    // layout, not on its spreads. The file has no boxes, so the page count is all there is to
    // refuse.
    QByteArray pages;
    for (int i = 0; i < 2001; ++i)
        pages += QByteArray(i ? ", " : "") + R"({"label": "p"})";
    testsupport::FixtureTree tree;
    const QString path = tree.add("Big.qxp",
        R"({"name": "Big.qxp", "layouts": [{"name": "A", "layers": [{"name": "L"}], "spreads": [{"pages": [)"
            + pages + "]}]}]}");
    auto read = readProject(path);
    ASSERT_TRUE(std::holds_alternative<ReadError>(read));
    EXPECT_TRUE(std::get<ReadError>(read).message.endsWith("spreads: at most 2000 pages."));
}

} // namespace
} // namespace sim::quarkxpress
