// What the host reports per graphic and per document: resolutions, placements, globals.
#include "sim/indesign/model/DocumentGlobals.h"
#include "sim/indesign/model/Resolution.h"
#include "sim/indesign/model/tests/TestSupport.h"

namespace sim::indesign::test {
namespace {

// The fatal check leaves only this helper, before the empty optional is read; the calling test
// goes on with its next check.
void expectPpi(const std::optional<Ppi>& ppi, double horizontal, double vertical)
{
    ASSERT_TRUE(ppi.has_value());
    EXPECT_NEAR(ppi->horizontal, horizontal, 1e-9);
    EXPECT_NEAR(ppi->vertical, vertical, 1e-9);
}

TEST(Resolution, FromPixelsPlacedSizeAndScale)
{
    // Effective resolution is pixels × 72 / placed points, and actual resolution is that times the
    // scale. In the first row 480 × 72 / 115.2 = 300, and 50 % of it is 150. A negative scale
    // mirrors the picture and counts by its size alone, so the flipped row equals the one before
    // it.
    const struct {
        QSize pixels;
        QSizeF placed;
        double scaleX, scaleY;
        double actualX, actualY, effectiveX, effectiveY;
    } cases[] = {
        { { 480, 320 }, { 115.2, 76.8 }, 50, 50, 150, 150, 300, 300 },
        { { 300, 200 }, { 225, 120 }, 75, 60, 72, 72, 96, 120 },
        { { 300, 200 }, { 225, 120 }, -75, 60, 72, 72, 96, 120 }, // flipped
        { { 96, 64 }, { 92, 62 }, 200, 200, 150.26, 148.65, 75.13, 74.32 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleX);
        const auto actual = actualPpi(c.pixels, c.placed, c.scaleX, c.scaleY);
        const auto effective = effectivePpi(c.pixels, c.placed);
        ASSERT_TRUE(actual && effective);
        // The last row's figures are rounded to two decimals, so the tolerance is wider than in
        // expectPpi.
        EXPECT_NEAR(actual->horizontal, c.actualX, 0.01);
        EXPECT_NEAR(actual->vertical, c.actualY, 0.01);
        EXPECT_NEAR(effective->horizontal, c.effectiveX, 0.01);
        EXPECT_NEAR(effective->vertical, c.effectiveY, 0.01);
    }
    // A scale, pixel count or placed side of zero gives no resolution at all, not zero or
    // infinity.
    EXPECT_FALSE(actualPpi({ 10, 10 }, { 10, 10 }, 0, 100));
    EXPECT_FALSE(actualPpi({ 0, 10 }, { 10, 10 }, 100, 100));
    EXPECT_FALSE(effectivePpi({ 10, 10 }, { 10, 0 }));
}

TEST(GraphicProperties, ResolutionsComeFromTheLinkedFiles)
{
    PreparedExample example;
    const auto properties
        = [&](GraphicId id) { return example.app.graphicProperties(*example.sample, id).value(); };

    // These are the figures of the first row of the table above, this time reached through a
    // document and a real file.
    const GraphicProperties harbour = properties(241);
    EXPECT_EQ(harbour.pixelSize, QSize(480, 320));
    expectPpi(harbour.actualPpi, 150, 150);
    expectPpi(harbour.effectivePpi, 300, 300);

    expectPpi(properties(262).effectivePpi, 96, 120); // LZW TIFF at 75 % × 60 %
    EXPECT_EQ(properties(285).pixelSize, QSize(200, 200)); // PSD
    // The points of the box stand in for pixels, so an EPS has 72 ppi before scaling. The PDF
    // below works alike: 72 at a scale of 50 % is 144 effective.
    expectPpi(properties(272).actualPpi, 72, 72); // EPS: its bounding box in points
    expectPpi(properties(280).effectivePpi, 144, 144); // PDF page at 50 %

    // A missing file is no error when properties are asked for. The call succeeds and only the
    // values that need the file are absent.
    const GraphicProperties missing = properties(255);
    EXPECT_FALSE(missing.pixelSize || missing.actualPpi || missing.effectivePpi);
    // With no link there is no file to take a name from, so the graphic's own name is reported.
    const GraphicProperties noDisk = properties(295);
    EXPECT_FALSE(noDisk.link || noDisk.actualPpi);
    EXPECT_EQ(noDisk.name, "Pasted Graphic");
}

TEST(GraphicProperties, ReportTheDocumentsValuesUnchanged)
{
    // Scales are percentages, 75 and not 0.75, and the two axes are kept apart. The path is the
    // one in the work folder, because preparing the example rewrites the links.
    PreparedExample example;
    const GraphicProperties map = example.app.graphicProperties(*example.sample, 262).value();
    EXPECT_EQ(map.colorSpace, "CMYK");
    EXPECT_EQ(map.profile, "Use Document Default");
    EXPECT_EQ(map.layer, "Pictures");
    EXPECT_EQ(map.scaleX, 75);
    EXPECT_EQ(map.scaleY, 60);
    const LinkProperties& link = map.link.value();
    EXPECT_EQ(link.path, example.picture("map-lzw.tif"));
    EXPECT_EQ(link.type, "TIFF");
    EXPECT_EQ(link.modified, utc("2024-03-12T10:05:30Z"));

    // The flag of the frame and that of the graphic are reported separately, so a caller has to
    // look at both to know whether the graphic prints.
    const GraphicProperties texture = example.app.graphicProperties(*example.sample, 285).value();
    EXPECT_TRUE(texture.frameNonprinting);
    EXPECT_FALSE(texture.nonprinting);
    EXPECT_EQ(example.app.graphicProperties(*example.sample, 245).value().rotation, 15);
    EXPECT_EQ(example.app.graphicProperties(*example.sample, 300).value().kind, GraphicKind::movie);
}

TEST(DocumentGlobals, ListEachPlacementByGraphicId)
{
    // Each graphic appears once, under the page, spread or master that it is placed on: 285 is
    // listed with its spread and not with a page.
    PreparedExample example;
    const DocumentGlobals globals = documentGlobals(example.sample->document);
    EXPECT_EQ(globals.name, "Sample Layout.indd");
    EXPECT_EQ(globals.horizontalUnits, MeasurementUnit::millimeters);
    EXPECT_EQ(int(globals.verticalUnits), 1);

    // Page names repeat between sections, so a page is told apart by its name and prefix together.
    // The ids within a page are in ascending order.
    const QList<PageGlobals> pages {
        { "1", "", { 241, 290 } },
        { "2", "", { 250, 255 } },
        { "3", "", { 245, 260, 295 } },
        { "1", "B-", { 262, 275 } },
        { "2", "B-", { 272, 280, 300 } },
    };
    EXPECT_EQ(globals.pages, pages);
    // A spread without graphics of its own is still listed, with an empty list. The numbers run 1,
    // 2, 4, so they are not positions in this list.
    const QList<SpreadGlobals> spreads { { 1, {} }, { 2, { 285 } }, { 4, { 310 } } };
    EXPECT_EQ(globals.spreads, spreads);
    const QList<MasterSpreadGlobals> masters { { "A-Master", { 270 } }, { "B-Master", { 305 } } };
    EXPECT_EQ(globals.masterSpreads, masters);
}

} // namespace
} // namespace sim::indesign::test
