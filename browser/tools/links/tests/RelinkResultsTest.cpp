// The results list's cells, the main button's titles and the summaries, word for word.
#include "browser/tools/links/RelinkResults.h"

#include <gtest/gtest.h>

namespace {

// The same kind text, TIFF image, is handed in for each case, which shows when a cell uses it: the
// two swap rows contain it, while finished and failed rows leave it out.
TEST(RelinkResults, CellsTellTheOutcomeOrTheKindInTheirColour)
{
    const RelinkResultEntry moved { "/dest/a.tif", false, 10, true, {} };
    // The error text appears in the cell unchanged and turns it red, whatever the action.
    const RelinkResultEntry failed { "/pictures/b.tif", false, 11, false,
        "Error: file already exists in destination folder" };
    // Neither relinked nor failed: this is how a file looks after swap's scan and before the run.
    // It reads as ready because a picture was matched; the unmatched one below carries picture ID
    // -1 and shows just its kind, in gray.
    const RelinkResultEntry matched { "/folder/c.tif", true, 12, false, {} };
    const RelinkResultEntry unmatched { "/folder/d.txt", false, -1, false, {} };
    // Without a path there is no file name to show, so the name column falls back to *Error* and
    // the detail keeps the reason.
    const RelinkResultEntry noPath { {}, false, 13, false, "Error: no disk file" };
    struct Case {
        RelinkResultEntry entry;
        RelinkAction action;
        QString name;
        QString detail;
        RelinkResultColor color;
    };
    for (const Case& c : {
             Case { moved, RelinkAction::move, "a.tif", "✔︎ Successfully relinked",
                 RelinkResultColor::black },
             Case { moved, RelinkAction::copy, "a.tif", "✔︎ Successfully relinked",
                 RelinkResultColor::black },
             Case { moved, RelinkAction::collect, "a.tif", "✔︎ Successfully collected",
                 RelinkResultColor::black },
             Case { failed, RelinkAction::move, "b.tif",
                 "Error: file already exists in destination folder", RelinkResultColor::red },
             Case { matched, RelinkAction::swap, "c.tif", "✔︎ Ready to swap | TIFF image",
                 RelinkResultColor::black },
             Case { unmatched, RelinkAction::swap, "d.txt", "TIFF image", RelinkResultColor::gray },
             Case { noPath, RelinkAction::collect, "*Error*", "Error: no disk file",
                 RelinkResultColor::red },
         }) {
        SCOPED_TRACE(c.entry.filePath.toStdString());
        const RelinkResultCell cell = RelinkResultCellFor(c.entry, c.action, "TIFF image");
        EXPECT_EQ(cell.name, c.name);
        EXPECT_EQ(cell.detail, c.detail);
        EXPECT_EQ(cell.color, c.color);
    }
}

// A count of 0 leaves the bare verb, 1 takes the singular and larger counts the plural, for each
// of the four actions.
TEST(RelinkResults, ButtonTitlesCountThePictures)
{
    struct Case {
        RelinkAction action;
        qint64 count;
        QString title;
    };
    for (const Case& c :
        { Case { RelinkAction::swap, 0, "Swap" }, Case { RelinkAction::swap, 1, "Swap 1 image" },
            Case { RelinkAction::swap, 3, "Swap 3 images" }, Case { RelinkAction::move, 0, "Move" },
            Case { RelinkAction::move, 1, "Move 1 image" },
            Case { RelinkAction::move, 2, "Move 2 images" }, Case { RelinkAction::copy, 0, "Copy" },
            Case { RelinkAction::copy, 1, "Copy 1 image" },
            Case { RelinkAction::copy, 12, "Copy 12 images" },
            Case { RelinkAction::collect, 0, "Collect" },
            Case { RelinkAction::collect, 1, "Collect 1 image" },
            Case { RelinkAction::collect, 5, "Collect 5 images" } })
        EXPECT_EQ(RelinkButtonTitle(c.action, c.count), c.title);
    // The matches come first and the files listed second; swapping the two arguments would still
    // compile.
    EXPECT_EQ(SwapTotalsText(3, 10), "Matches: 3 (out of 10 files)");
    // 3 is the highest valid code. 4 and -1 lie just outside the range at either end and give no
    // action instead of being cast to one.
    EXPECT_EQ(RelinkActionFromCode(3), RelinkAction::collect);
    EXPECT_EQ(RelinkActionFromCode(4), std::nullopt);
    EXPECT_EQ(RelinkActionFromCode(-1), std::nullopt);
}

// The two forms differ in more than the added count: without failures the text says image(s), with
// failures it says picture(s) and joins the count of failures after a semicolon.
TEST(RelinkResults, SummariesNameFailuresOnlyWhenThereAreSome)
{
    struct Case {
        RelinkAction action;
        qint64 succeeded;
        qint64 failed;
        QString text;
    };
    // Zero successes are written out in both forms, as "0 image(s)" when nothing was done and as
    // "0 picture(s)" when both of two failed.
    for (const Case& c : {
             Case { RelinkAction::swap, 2, 0, "2 image(s) successfully swapped." },
             Case { RelinkAction::swap, 2, 1, "2 picture(s) successfully swapped; 1 failed." },
             Case { RelinkAction::move, 0, 0, "0 image(s) successfully moved and relinked." },
             Case { RelinkAction::move, 3, 2,
                 "3 picture(s) successfully moved and relinked; 2 failed." },
             Case { RelinkAction::copy, 4, 0, "4 image(s) successfully copied and relinked." },
             Case { RelinkAction::copy, 1, 1,
                 "1 picture(s) successfully copied and relinked; 1 failed." },
             Case { RelinkAction::collect, 5, 0, "5 image(s) successfully collected." },
             Case { RelinkAction::collect, 0, 2, "0 picture(s) successfully collected; 2 failed." },
         })
        EXPECT_EQ(RelinkSummaryText(c.action, c.succeeded, c.failed), c.text);
}

} // namespace
