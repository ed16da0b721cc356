// The previews the version 5 kit's host keeps of the pictures of the formats example: drawn
// for a kept one, none for one the project lost until the host rebuilds it, refused for boxes
// without a picture, and every image handed out given back.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/tests/HostedCarbon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace carbon {
namespace {

using test::HostedOrvella5;
using test::QuarkXPressHost;
using xtkit::XTOp;

// The size of the preview the host hands out for the box; nothing when it has none.
std::optional<QSize> previewSize(QuarkXPressHost& host, boxid32 box)
{
    XTImageRef image = nullptr;
    EXPECT_EQ(Host<XTOp::pictureCarbonPreview>(box, &image), XT_NOERR) << box;
    if (!image)
        return std::nullopt;
    const QImage* held = host.handles().images.find(image);
    EXPECT_NE(held, nullptr);
    const QSize size = held ? held->size() : QSize();
    EXPECT_EQ(Host<XTOp::imageRelease>(image), XT_NOERR);
    EXPECT_EQ(Host<XTOp::imageRelease>(image), paramErr) << "released twice";
    return size;
}

TEST(HostPreviews, KeptPreviewsAreDrawnAndALostOneOnlyOnceRebuilt)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    QuarkXPressHost& host = *hosted.host;
    const int imagesBefore = host.handles().live().images;

    EXPECT_EQ(previewSize(host, 503), QSize(240, 160)); // the box's size, one pixel a point

    EXPECT_EQ(previewSize(host, 504), std::nullopt);
    EXPECT_EQ(previewSize(host, 504), std::nullopt) << "asking again draws nothing";
    EXPECT_EQ(Host<XTOp::pictureCarbonRebuildPreview>(504), XT_NOERR);
    EXPECT_EQ(previewSize(host, 504), QSize(200, 150));
    EXPECT_EQ(previewSize(host, 504), QSize(200, 150)) << "the rebuilt preview is kept";

    // A text box, an empty picture box, no box and one that does not exist.
    for (const boxid32 box : { 507, 508, 0, 99999 }) {
        XTImageRef image = nullptr;
        EXPECT_EQ(Host<XTOp::pictureCarbonPreview>(box, &image), paramErr) << box;
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(Host<XTOp::pictureCarbonRebuildPreview>(box), paramErr) << box;
    }
    EXPECT_EQ(host.handles().live().images, imagesBefore);
}

} // namespace
} // namespace carbon
