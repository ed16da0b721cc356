/*
 * Builds the rename preview from picture records, answers what its cells show, and runs the batch
 * that updates it. A row does not hold its picture but an index into the converted source, while
 * error texts lie in a vector parallel to the rows. During a batch RowProgress writes each outcome
 * back into the same preview, so the cell functions give the new state without a rebuild.
 */
#include "carbon/v5/RenamePreview.h"

#include "browser/core/RunCancel.h"

#include <algorithm>

namespace carbon::v5 {

namespace {

const RenameProfile& profile()
{
    return kCarbonXTensionRenameProfile;
}

// Tells each row as it ends.
class RowProgress final : public BatchRenameProgress {
public:
    // Keeps references to both arguments, so the preview and the callback must outlive this
    // object. RenamePreviewRows keeps it as a local for the length of the run.
    RowProgress(RenamePreview& preview, const std::function<void(qsizetype)>& rowDone)
        : preview_(preview)
        , rowDone_(rowDone)
    {
    }
    void renaming(qsizetype, qsizetype) override { }
    void canceling() override { }
    void renamed(std::span<const RenameFileOutcome> outcomes) override
    {
        for (const RenameFileOutcome& outcome : outcomes) {
            const std::size_t row = std::size_t(outcome.row);
            // Status and error are stored before the callback runs, because the callback may
            // redraw the row from the preview.
            preview_.list.rows[row].status = outcome.status;
            preview_.errors[row] = outcome.error;
            if (rowDone_)
                rowDone_(outcome.row);
        }
    }
    void saving() override { }

private:
    RenamePreview& preview_;
    const std::function<void(qsizetype)>& rowDone_;
};

} // namespace

RenamePreview BuildRenamePreview(std::span<const picinfo> records, const NewNameSettings& settings,
    const RenameItemExists& itemExists)
{
    RenamePreview preview;
    preview.source = ConvertRenamePictures(records);
    preview.list = BuildRenamePictureList(preview.source.pictures, settings, itemExists);
    // One empty text per row from the start, so that cells can be read and outcomes stored by row
    // number without a size check.
    preview.errors.resize(preview.list.rows.size());
    return preview;
}

QString RenamePreviewCell(const RenamePreview& preview, qsizetype row, int column)
{
    const RenameRow& entry = preview.list.rows[std::size_t(row)];
    // The row number must not be used on the pictures directly: row 2 may have picture 5, and then
    // the old name comes from pictures[5].
    const RenamePicture& picture = preview.source.pictures[std::size_t(entry.picture)];
    switch (column) {
    case 0:
        return picture.pageText;
    case 1:
        return picture.name;
    case 2:
        return entry.newName;
    default:
        return RenameStatusText(
            profile(), profile().statusCode(entry.status), preview.errors[std::size_t(row)]);
    }
}

bool IsRenamePreviewRowEnabled(const RenamePreview& preview, qsizetype row)
{
    const RenameStatus status = preview.list.rows[std::size_t(row)].status;
    // The two outcome statuses are included so that a row enabled before the batch stays so after
    // success or failure; a canceled row does not.
    return status == RenameStatus::OkToRename || status == RenameStatus::RenamedSuccessfully
        || status == RenameStatus::ErrorRenaming;
}

bool HasRowsToRename(const RenamePreview& preview)
{
    return std::any_of(preview.list.rows.begin(), preview.list.rows.end(),
        [](const RenameRow& row) { return row.status == RenameStatus::OkToRename; });
}

BatchRenameResult RenamePreviewRows(RenamePreview& preview, const RenameDocument& document,
    RenameHost& host, RunCancel& cancel, const std::function<void(qsizetype row)>& rowDone)
{
    BatchRenameJob job;
    job.document = document;
    // The jobs are collected before the run starts, so status changes made to the rows during the
    // batch do not alter what is renamed.
    job.files = RenameJobsOf(preview.list.rows, preview.source, profile());
    RowProgress progress(preview, rowDone);
    return RunBatchRename(job, host, cancel, progress);
}

} // namespace carbon::v5
