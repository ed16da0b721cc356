/*
 * Opens the built bundle's resources straight from disk, without starting the program: the guide
 * is parsed with Poppler and the tool images are decoded with QImage.
 */
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <poppler-qt6.h>

namespace {

const QString kResources = QStringLiteral(ORVELLA7ID_BUNDLE_RESOURCES);

TEST(UserGuide, BundleHoldsAGuideWithPagesOfText)
{
    const QString path = kResources + "/Orvella7UserGuide.pdf";
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const std::unique_ptr<Poppler::Document> guide = Poppler::Document::load(path);
    ASSERT_NE(guide, nullptr);
    // A locked PDF would need a password before its pages could be read.
    ASSERT_FALSE(guide->isLocked());
    EXPECT_GE(guide->numPages(), 3);
    const std::unique_ptr<Poppler::Page> first = guide->page(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text({}).contains("What Orvella does"));
    // Pages count from 0, so a guide of 3 pages ends at index 2.
    const std::unique_ptr<Poppler::Page> last = guide->page(guide->numPages() - 1);
    EXPECT_TRUE(last->text({}).contains("Preferences"));
}

TEST(UserGuide, BundleHoldsEveryToolImage)
{
    for (const char* name : { "search_on", "search_off", "export_on", "export_off", "relink_on",
             "relink_off", "rename_on", "rename_off", "toolbox", "toolbox_selected" }) {
        SCOPED_TRACE(name);
        const QImage image(kResources + "/" + name + ".png");
        // QImage reports a missing or undecodable file as a null image. The assertion then ends
        // the whole test, leaving later names unchecked.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(64, 64));
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

} // namespace
