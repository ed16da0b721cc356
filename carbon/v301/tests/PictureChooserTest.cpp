// The picture chooser: the host's first 99 types, a filter that lets only those through until
// all files are shown, and options taken over only from an accepted chooser, replace all never
// for a replacement of a picture without a disk file.
#include "carbon/v301/PictureChooser.h"

#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/LinkActions.h"
#include "platform/appkit/AlertService.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

constexpr std::uint32_t kTIFF = 0x54494646; // 'TIFF'

// Answers the chooser with the path (cancels without one) after unticking every box.
class UntickingPanel final : public appkit::AlertService {
public:
    // Registers itself as the one service the chooser's panel goes to. The destructor sets null
    // rather than an earlier service, so two of these must not be alive at once.
    UntickingPanel() { appkit::setAlertService(this); }
    ~UntickingPanel() override { appkit::setAlertService(nullptr); }
    void beep() override { }
    int runAlert(const appkit::AlertRequest&) override { return 0; }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        seen = request;
        for (appkit::PanelCheckBox& box : *request.checkBoxes) {
            // Copied before the box is unticked, so the test can still check the state in which
            // the chooser offered it.
            shown.push_back(box);
            // A disabled box keeps its state, as it would for a user who can't click it. A false
            // found there comes from the chooser, not from this panel.
            if (box.enabled)
                box.checked = false;
        }
        return path.isEmpty() ? QStringList {} : QStringList { path };
    }
    QString path;
    appkit::PanelRequest seen;
    std::vector<appkit::PanelCheckBox> shown;
};

TEST(PictureChooser301, TheTypeListEndsAtZeroOrAfter99)
{
    std::vector<std::uint32_t> many(120);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = std::uint32_t(i + 1);
    EXPECT_EQ(CreateGetPictureNavTypeList(many).size(), 99);
    // The sixth entry becomes the end mark: the five before it are returned, and neither the zero
    // nor the 114 entries behind it.
    many[5] = 0;
    EXPECT_EQ(CreateGetPictureNavTypeList(many), (QList<std::uint32_t> { 1, 2, 3, 4, 5 }));
    EXPECT_TRUE(CreateGetPictureNavTypeList({}).isEmpty());
}

TEST(PictureChooser301, OptionsChangeOnlyWhenAFileIsChosen)
{
    testsupport::FixtureTree tree;
    const QString picture = tree.add("a.tif", carbon::test::TIFFBytes({ true, 1, 2, 2, {}, {} }));
    const QString text = tree.add("notes.txt", "words");
    // An update offers one box, so accepting it leaves the retain option true. A replacement
    // offers two. In the fourth row the file is accepted but the replace all box was disabled, so
    // its option stays true while retain goes false.
    const struct {
        navdatarec::Kind kind;
        bool diskFile;
        bool chosen;
        int boxes;
        bool replaceAllEnabled;
        bool retainAfter;
        bool replaceAllAfter;
    } cases[] = {
        { navdatarec::update, true, true, 1, true, true, false },
        { navdatarec::update, true, false, 1, true, true, true },
        { navdatarec::replace, true, true, 2, true, false, false },
        { navdatarec::replace, false, true, 2, false, false, true },
        { navdatarec::replace, true, false, 2, true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.diskFile << c.chosen);
        // Both start true in each round, because an accepted earlier row leaves false behind and
        // only a change from true shows that an unticked box was taken over.
        g_replaceall = true;
        g_retainattributes = true;
        UntickingPanel panel;
        panel.path = c.chosen ? picture : QString();
        QString path;
        const std::uint32_t types[] = { kTIFF, 0 };
        const OSErr result = NavGetPicture({ c.kind, "a.tif", c.diskFile }, types, &path);
        EXPECT_EQ(result, c.chosen ? noErr : userCanceledErr);
        EXPECT_EQ(path, c.chosen ? picture : QString());
        ASSERT_EQ(panel.shown.size(), std::size_t(c.boxes));
        // Replace all is the last box for both kinds, whether one or two are shown.
        const appkit::PanelCheckBox& replaceAll = panel.shown.back();
        EXPECT_EQ(replaceAll.enabled, c.replaceAllEnabled);
        // The option is true in every row, so an enabled box comes up ticked; a disabled one must
        // come up unticked in spite of it.
        EXPECT_EQ(replaceAll.checked, c.replaceAllEnabled);
        EXPECT_EQ(g_retainattributes, c.retainAfter);
        EXPECT_EQ(g_replaceall, c.replaceAllAfter);
        EXPECT_TRUE(panel.seen.message.contains("a.tif"));
        // The height is 30 for each box: 30 for the one of an update, 60 for the two of a
        // replacement.
        EXPECT_EQ(panel.seen.accessoryHeight, c.kind == navdatarec::update ? 30 : 60);
        EXPECT_FALSE(panel.seen.showAllFilesTitle.isEmpty());
        // The filter is called after NavGetPicture has returned, so it can't depend on that call's
        // locals.
        EXPECT_TRUE(panel.seen.fileFilter(picture));
        EXPECT_FALSE(panel.seen.fileFilter(text));
        EXPECT_FALSE(panel.seen.fileFilter(tree.path("gone.tif")));
    }
    // These options outlive the test, so they are left true whatever the last row did.
    g_replaceall = true;
    g_retainattributes = true;
}

} // namespace
} // namespace carbon::v301
