#pragma once

// Renaming picture files and relinking their occurrences in the document, as the rename
// list's batch and the information panel's rename in place do it. A file is renamed in its
// folder without ever replacing anything (a file that took the new name after the preview
// makes that rename fail), then every occurrence of it is relinked, and the links are read
// back from the host: a rename counts only when each occurrence links the new path. A file
// whose relinks did not all take is renamed back (never replacing) and the occurrences that
// took are relinked back, so the document never points at a file that is not there.
//
// The batch goes through the files in groups: the files of a group are renamed one by one,
// then the group's relinks go to the host in one request and its links are read back in
// another, so the host sees a handful of requests per group whatever its size. A host asked on
// the main thread takes groups of one file: each file is relinked and read back before the
// next is renamed. Before each
// group the batch makes sure the document is still open; a cancel is seen before each file.
// Nothing here scans a list or a folder per file: the work is linear in the number of files
// and occurrences.

#include "browser/tools/rename/RenameHost.h"
#include "browser/tools/rename/RenameProfile.h"

#include <QString>

#include <span>
#include <vector>

class RunCancel;

// The codes of the rename's own errors (a failed file operation gives its errno).
inline constexpr qint64 kRenameErrorNoNewName = -1;
inline constexpr qint64 kRenameErrorNotRelinked = -2;

// One file to rename: a row of the rename list at OkToRename.
struct RenameFileJob {
    qsizetype row; // the rename list's row
    QString oldPath;
    QString newName;
    std::vector<qint64> pictureIDs; // every occurrence of the file in the document

    bool operator==(const RenameFileJob&) const = default;
};

struct RenameFileOutcome {
    qsizetype row;
    // RenamedSuccessfully, ErrorRenaming, Canceled, or what CheckNewName says of the name.
    RenameStatus status;
    QString error; // ErrorRenaming: "<description> (<code>)"
    // Relinks went to the host for the file: its occurrences are to be read again.
    bool relinked = false;
    // ErrorRenaming: the failed file operation's errno, or one of the rename's own codes.
    qint64 errorCode = 0;

    bool operator==(const RenameFileOutcome&) const = default;
};

struct BatchRenameJob {
    RenameDocument document;
    std::vector<RenameFileJob> files;
    // Files renamed before their relinks go to the host; 1 for a host asked on the main thread.
    qsizetype groupSize = 50;
};

// What the batch tells while it runs (on its own thread).
class BatchRenameProgress {
public:
    virtual ~BatchRenameProgress() = default;
    virtual void renaming(qsizetype number, qsizetype total) = 0; // before each file
    virtual void canceling() = 0; // once, when the cancel is seen
    // Outcomes of the files of one group, then those of the files a cancel or the closed
    // document kept from being renamed.
    virtual void renamed(std::span<const RenameFileOutcome> outcomes) = 0;
    virtual void saving() = 0;
};

enum class BatchRenameEnd {
    Finished,
    Canceled, // the files not reached are Canceled; the document is saved
    DocumentClosed, // the files not reached are Canceled; nothing could be saved
};

struct BatchRenameResult {
    BatchRenameEnd end = BatchRenameEnd::Finished;
    bool saved = false;

    bool operator==(const BatchRenameResult&) const = default;
};

// The batch: every file of the job, then the document saved (also when nothing was renamed,
// and after a cancel).
BatchRenameResult RunBatchRename(
    const BatchRenameJob& job, RenameHost& host, RunCancel& cancel, BatchRenameProgress& progress);

// One file renamed and relinked at once, as the batch renames each file; the host may show
// its own errors of these relinks. With keepHiddenNames a new name with a leading dot is
// taken (but "." and ".."), as a rename in place may allow.
RenameFileOutcome RenameFileAndRelink(const RenameDocument& document, const RenameFileJob& file,
    RenameHost& host, bool keepHiddenNames = false);
