// The thumbnail rules without a window: where a cell's image comes from in each state, the
// sizes and the fit, the exported files' names, what a run exports and how its results are
// stored.
#include "browser/thumbnails/ThumbnailRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets only the id, the status, the state and the path; thumbnailFile stays empty until a test or
// StoreThumbnailExport fills it. The defaults describe a picture not drawn yet that has a path.
picinfo record(qint64 pictureID, qint64 status, qint64 state = kThumbnailNone,
    const QString& path = QStringLiteral("/pictures/a.jpg"))
{
    picinfo r;
    r.pictureID = pictureID;
    r.status = status;
    r.thumbnailState = state;
    r.posixPath = path;
    return r;
}

// One row of the table below. Rows are filled by position, so the field order matters: swapping
// the two neighbouring bools would still compile. The path stands last, with a default, so that
// only the row about a picture without a path has to give one.
struct SourceCase {
    const char* what;
    qint64 status;
    qint64 state;
    bool thumbnailsOn;
    bool hasCacheFolder;
    ThumbnailSource expected;
    QString path = QStringLiteral("/pictures/a.jpg");
};

TEST(ThumbnailRules, SourceOfEachStateAndStatus)
{
    using S = ThumbnailSource;
    // States are written as plain numbers, so renumbering the constants shows up here. The same
    // state can lead to different sources: an exported thumbnail is used but not kept for status
    // 0, and is an ordinary exported file for status 1. Without a cache folder, status 0 falls
    // back to the picture's own file, while status 4 has none and asks for the export again.
    const std::vector<SourceCase> cases {
        { "OK, not drawn yet", 0, 0, true, true, S::PictureFile },
        { "modified, not drawn yet", 2, 0, true, true, S::PictureFile },
        { "OK, cached", 0, 5, true, true, S::CachedImage },
        { "OK, Quick Look failed: waits for the export", 0, 2, true, true,
            S::PlaceholderAndRequest },
        { "OK, exported", 0, 3, true, true, S::ExportedFileNotKept },
        { "OK, exported but no cache folder", 0, 3, true, false, S::PictureFile },
        { "OK, export failed", 0, 4, true, true, S::Placeholder },
        { "OK, thumbnails off", 0, 0, false, true, S::FileIcon },
        { "OK without a path", 0, 0, true, true, S::Placeholder, QString() },
        { "missing, not drawn yet", 1, 0, true, true, S::PlaceholderAndRequest },
        { "missing, exported", 1, 3, true, true, S::ExportedFile },
        { "missing, cached", 1, 5, true, true, S::CachedImage },
        { "missing, export failed", 1, 4, true, true, S::Placeholder },
        { "embedded, thumbnails off", 3, 0, false, true, S::Placeholder },
        { "no disk file, requested", 4, 2, true, true, S::PlaceholderAndRequest },
        { "no disk file, exported but no cache folder", 4, 3, true, false,
            S::PlaceholderAndRequest },
        { "unknown status", 7, 0, true, true, S::Nothing },
    };
    for (const SourceCase& c : cases) {
        const ThumbnailContext context { c.thumbnailsOn, c.hasCacheFolder };
        // The check does not stop the loop, so one run reports each failing row by its label.
        EXPECT_EQ(ThumbnailSourceFor(record(1, c.status, c.state, c.path), context), c.expected)
            << c.what;
    }
    // The XTensions' codes: 7 embedded, 20 no disk file.
    const ThumbnailContext xtension { true, true, kXTensionStatusProfile };
    EXPECT_EQ(ThumbnailSourceFor(record(1, 20), xtension), S::PlaceholderAndRequest);
    // Status 4 asks for an export in the table above, yet draws nothing under this profile. A
    // status can be read only together with the context's profile.
    EXPECT_EQ(ThumbnailSourceFor(record(1, 4), xtension), S::Nothing);
}

TEST(ThumbnailRules, SizesOfTheViews)
{
    // With true the side is worked out from the last number, 240 giving 203; with false the middle
    // number is the side as it stands. A last number that is too small gives 1 by 1, so callers
    // get no empty or negative size.
    EXPECT_EQ(ThumbnailSize(true, 32, 240), QSize(203, 203));
    EXPECT_EQ(ThumbnailSize(false, 32, 240), QSize(32, 32));
    EXPECT_EQ(ThumbnailSize(true, 32, 20), QSize(1, 1)); // a stored size below the range
}

TEST(ThumbnailRules, FitKeepsProportionsAndFillsOneSide)
{
    const QSizeF box(203, 203);
    // The taller side decides: 203 / 400 is 0.5075, and 300 times that is 152.25. For the 400 by
    // 100 picture the width decides, giving a height of 50.75. The computed side is compared with
    // a tolerance because the scale has only single precision.
    const QSizeF tall = ThumbnailFitSize({ 300, 400 }, box);
    EXPECT_DOUBLE_EQ(tall.height(), 203);
    EXPECT_NEAR(tall.width(), 152.25, 1e-4);
    const QSizeF wide = ThumbnailFitSize({ 400, 100 }, box);
    EXPECT_DOUBLE_EQ(wide.width(), 203);
    EXPECT_NEAR(wide.height(), 50.75, 1e-4);
    // The scale is a float: 203 / 300 rounded to single precision.
    EXPECT_DOUBLE_EQ(
        ThumbnailFitSize({ 300, 299 }, box).height(), double(float(203.0 / 300)) * 299);
    EXPECT_EQ(ThumbnailFitSize({ 64, 64 }, box), box); // a small picture is drawn at full size
    // A picture with a zero side has no scale, so the answer is an empty size, which callers must
    // expect.
    EXPECT_TRUE(ThumbnailFitSize({ 0, 10 }, box).isEmpty());
}

TEST(ThumbnailRules, NoDiskFileNameCountsFromOne)
{
    // The number passed in is an index from zero and the name holds one more, so index 4 gives
    // nodisk_5.jpg. The extension comes from the pattern.
    EXPECT_EQ(NoDiskThumbnailFileName("nodisk_%1.jpg", 4), QStringLiteral("nodisk_5.jpg"));
    EXPECT_EQ(NoDiskThumbnailFileName("nodisk_%1.jpg", 0), QStringLiteral("nodisk_1.jpg"));
    EXPECT_EQ(NoDiskThumbnailFileName("nodisk_%1.png", 2), QStringLiteral("nodisk_3.png"));
}

TEST(ThumbnailRules, ExportedFileNameIsAPlainNameInTheFolder)
{
    // Wraps a name the way an export answers it, as a list with one string.
    const auto answer = [](const QString& name) { return QVariant(QVariantList { name }); };
    // Percent codes have to be decoded before the name is checked: "..%2F..%2Fescaped.jpg" holds
    // no slash until then, but would lead out of the folder afterwards. An answer that is empty,
    // or is not a list with a name, gives no name at all.
    const struct {
        QVariant answer;
        std::optional<QString> expected;
    } cases[] = {
        { answer("harbour.jpg"), QStringLiteral("harbour.jpg") },
        { answer("boats%20at%20sea 2.jpg"), QStringLiteral("boats at sea 2.jpg") },
        { answer("caf%C3%A9.jpg"), QString::fromUtf8("caf\xC3\xA9.jpg") },
        { answer("100%.jpg"), std::nullopt }, // "%" without two hex digits
        { answer("bad%C3.jpg"), std::nullopt }, // not UTF-8
        { answer("..%2F..%2Fescaped.jpg"), std::nullopt },
        { answer("sub/dir.jpg"), std::nullopt },
        { answer(".."), std::nullopt },
        { answer("nul%00.jpg"), std::nullopt },
        { answer(""), std::nullopt },
        { QVariant(QVariantList {}), std::nullopt },
        { QVariant(), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportedThumbnailFileName(c.answer), c.expected)
            << qPrintable(c.answer.toList().value(0).toString());
}

TEST(ThumbnailRules, RunTakesRequestedPicturesOnceAsEveryFullRecord)
{
    // Picture 7 occurs twice in the full list; the display list shows it twice too.
    const std::vector<picinfo> full { record(5, 1), record(7, 4), record(9, 1), record(7, 4),
        record(11, 3) };
    const std::vector<picinfo> display { record(11, 3, kThumbnailRequested),
        record(7, 4, kThumbnailRequested), record(5, 1, kThumbnailFailed),
        record(7, 4, kThumbnailRequested), record(9, 1, kThumbnailCached) };
    // Each job holds the picture ID, the index in the full list and the status, in the order of
    // the display list. Picture 7 is requested twice there but gets one job for each of its full
    // records, at 1 and 3. Pictures 5 and 9 are skipped as failed and cached. The full records
    // carry no request, so the state must be read from the display list.
    const std::vector<ThumbnailJob> expected { { 11, 4, 3 }, { 7, 1, 4 }, { 7, 3, 4 } };
    EXPECT_EQ(ThumbnailJobsForRun(display, full), expected);
}

TEST(ThumbnailRules, ResultIsStoredByPictureID)
{
    std::vector<picinfo> full { record(5, 1), record(7, 4), record(9, 1) };
    std::vector<picinfo> display { record(9, 1, kThumbnailRequested),
        record(7, 4, kThumbnailRequested) };

    // The index 1 refers to the full list and picture 7 is there, so both agree. The display
    // record is found by its ID, since the two lists are ordered differently.
    StoreThumbnailExport(full, display, 1, 7, QStringLiteral("nodisk_2.jpg"));
    EXPECT_EQ(full[1].thumbnailState, kThumbnailExported);
    EXPECT_EQ(full[1].thumbnailFile, "nodisk_2.jpg");
    EXPECT_EQ(display[1].thumbnailState, kThumbnailExported);
    EXPECT_EQ(display[1].thumbnailFile, "nodisk_2.jpg");

    // The index no longer holds the picture: the record with its id gets the result.
    full[2].thumbnailFile = "old.jpg";
    // Index 0 now holds picture 5, which must stay untouched; the search by ID finds picture 9 at
    // index 2. No file name means the export failed.
    StoreThumbnailExport(full, display, 0, 9, std::nullopt);
    EXPECT_EQ(full[0].thumbnailState, kThumbnailNone);
    EXPECT_EQ(full[2].thumbnailState, kThumbnailFailed);
    EXPECT_EQ(display[0].thumbnailState, kThumbnailFailed);
    // The display record had no file name before, so this one was copied from the full record. A
    // failure leaves an earlier name in place, and only the state tells whether it may be used.
    EXPECT_EQ(display[0].thumbnailFile, "old.jpg");

    const std::vector<picinfo> before = display;
    // Index 1 is a valid position but holds picture 7, and no record has ID 42, so the result is
    // dropped.
    StoreThumbnailExport(full, display, 1, 42, QStringLiteral("x.jpg")); // a picture now gone
    EXPECT_EQ(display, before);
}

} // namespace
