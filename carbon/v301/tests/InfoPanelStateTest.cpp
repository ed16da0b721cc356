// The version 3.01 information panel's name and path: the rename field by the check box and
// the picture, the path pop-up file first, and a missing picture's name for the search.
#include "carbon/v301/InfoPanelState.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

// Colons separate the levels, the volume first and the file last; kRows is the same path in the
// opposite order.
const QString kPath = QStringLiteral("Work:Jobs:Spring:cover.tif");
const QStringList kRows { QStringLiteral("cover.tif"), QStringLiteral("Spring"),
    QStringLiteral("Jobs"), QStringLiteral("Work") };

TEST(InfoPanel301, TheNameFieldAndPathRowsFollowThePictureAndTheCheckBox)
{
    // The two flags say whether the picture has a disk file and whether that file is missing.
    const PanelPicture linked { QStringLiteral("cover.tif"), kPath, true, false };
    const PanelPicture missing { QStringLiteral("cover.tif"), kPath, true, true };
    const PanelPicture noDisk { QStringLiteral("Picture 1"), QString(), false, false };
    using S = PanelNameState;
    // The check box alone decides whether the field shows; it takes input only if the file is
    // there too. A missing picture keeps its rows, though disabled, and is the only one to give a
    // name for the search.
    const struct {
        const char* name;
        PanelPicture picture;
        bool editing;
        PanelNameState state;
    } cases[] = {
        { "linked, editing", linked, true, S { true, true, kRows, true, std::nullopt } },
        { "linked, as text", linked, false, S { false, false, kRows, true, std::nullopt } },
        { "missing", missing, true, S { true, false, kRows, false, QStringLiteral("cover.tif") } },
        { "no disk file", noDisk, true, S { true, false, {}, false, std::nullopt } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelNameStateOf(c.picture, c.editing), c.state);
    }
}

TEST(InfoPanel301, APathRowRevealsItsLevelOfThePath)
{
    // The colon at the end adds no empty row.
    EXPECT_EQ(PathPopUpRowsFileFirst(QStringLiteral("Work:Jobs:")),
        (QStringList { QStringLiteral("Jobs"), QStringLiteral("Work") }));
    EXPECT_EQ(PathOfFileFirstRow(kPath, 0), kPath);
    // Row 1 drops the file and row 3 all but the volume; a folder keeps its closing colon. Four
    // levels make rows 0 to 3, so 4 is already outside.
    EXPECT_EQ(PathOfFileFirstRow(kPath, 1), QStringLiteral("Work:Jobs:Spring:"));
    EXPECT_EQ(PathOfFileFirstRow(kPath, 3), QStringLiteral("Work:"));
    EXPECT_EQ(PathOfFileFirstRow(kPath, 4), std::nullopt);
    EXPECT_EQ(PathOfFileFirstRow(kPath, -1), std::nullopt);
}

} // namespace
} // namespace carbon::v301
