#include "browser/tools/rename/BatchRename.h"

#include "browser/core/RunCancel.h"
#include "browser/tools/rename/RenamePreviewChecks.h"
#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FileOperations.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

QString errorText(const QString& description, qint64 code)
{
    if (description.isEmpty())
        return QStringLiteral("Unknown error");
    return QStringLiteral("%1 (%2)").arg(description).arg(code);
}

QString fileErrorText(int error)
{
    return errorText(filemanager::fileErrorDescription(error), error);
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The relinks of the renamed files, each with the file it belongs to.
struct GroupRelinks {
    std::vector<RenameRelink> relinks;
    std::vector<std::size_t> owners; // index of the file in the group, per relink
};

// The ids the pictures have after the relinks: a refused relink leaves its id as it was.
std::vector<qint64> idsAfter(
    std::span<const RenameRelink> relinks, const std::vector<std::optional<qint64>>& answers)
{
    std::vector<qint64> ids;
    ids.reserve(relinks.size());
    for (std::size_t i = 0; i < relinks.size(); ++i) {
        const std::optional<qint64> answer = i < answers.size() ? answers[i] : std::nullopt;
        ids.push_back(answer.value_or(relinks[i].pictureID));
    }
    return ids;
}

// What CheckNewName says of the name; with keepHiddenNames a name with leading dots (but "."
// and "..") passes the dot rule and only the others apply.
RenameStatus checkName(const QString& oldName, const QString& newName, bool keepHiddenNames)
{
    const RenameStatus check = CheckNewName(oldName, newName);
    if (check != RenameStatus::NameStartsWithDot || !keepHiddenNames || newName == u"."
        || newName == u"..")
        return check;
    // The same bytes but for the leading dots, checked as a name of a file of no name.
    QString probe = newName;
    for (qsizetype i = 0; i < probe.size() && probe[i] == u'.'; ++i)
        probe[i] = u'_';
    return CheckNewName(QString(), probe);
}

// Renames the files the caller lets through (mayRename is asked before each; the group stops
// at the first refusal), relinks them together and undoes the renames the host did not take.
// Outcomes of the files handled, in order.
std::vector<RenameFileOutcome> renameGroup(const RenameDocument& document,
    std::span<const RenameFileJob> files, RenameHost& host, bool showErrors,
    const std::function<bool()>& mayRename, bool keepHiddenNames = false)
{
    std::vector<RenameFileOutcome> outcomes;
    outcomes.reserve(files.size());
    GroupRelinks sent;
    std::vector<QString> newPaths(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!mayRename())
            break;
        const RenameFileJob& file = files[i];
        outcomes.push_back({ file.row, RenameStatus::OkToRename, QString(), false });
        RenameFileOutcome& outcome = outcomes.back();
        if (file.newName.isEmpty()) {
            outcome.status = RenameStatus::ErrorRenaming;
            outcome.error = errorText(QStringLiteral("No new name"), kRenameErrorNoNewName);
            outcome.errorCode = kRenameErrorNoNewName;
            continue;
        }
        // The name is checked again: the batch never trusts a name it did not check itself.
        const RenameStatus check
            = checkName(fileNameOf(file.oldPath), file.newName, keepHiddenNames);
        if (check != RenameStatus::OkToRename) {
            outcome.status = check;
            continue;
        }
        const filemanager::FileOperationResult moved
            = filemanager::renameFile(file.oldPath, file.newName);
        if (!moved.ok()) {
            outcome.status = RenameStatus::ErrorRenaming;
            outcome.error = fileErrorText(moved.error);
            outcome.errorCode = moved.error;
            continue;
        }
        newPaths[i] = moved.destinationPath;
        for (qint64 id : file.pictureIDs) {
            sent.relinks.push_back({ id, newPaths[i], showErrors });
            sent.owners.push_back(i);
        }
        outcome.status = RenameStatus::RenamedSuccessfully;
        outcome.relinked = !file.pictureIDs.empty();
    }
    if (sent.relinks.empty())
        return outcomes;

    const std::vector<qint64> ids
        = idsAfter(sent.relinks, host.relinkPictures(document, sent.relinks));
    QHash<qint64, RenameLinkState> links;
    links.reserve(qsizetype(ids.size()));
    for (RenameLinkState& link : host.readLinks(document, ids))
        links.insert(link.pictureID, std::move(link));
    const auto linksNewPath = [&](std::size_t relink) {
        const auto link = links.constFind(ids[relink]);
        return link != links.cend() && link->path == sent.relinks[relink].newPath && !link->missing;
    };

    std::vector<bool> taken(files.size(), true);
    for (std::size_t k = 0; k < sent.relinks.size(); ++k) {
        if (!linksNewPath(k))
            taken[sent.owners[k]] = false;
    }
    std::vector<bool> renamedBack(files.size(), false);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        RenameFileOutcome& outcome = outcomes[i];
        if (outcome.status != RenameStatus::RenamedSuccessfully || taken[i])
            continue;
        outcome.status = RenameStatus::ErrorRenaming;
        outcome.errorCode = kRenameErrorNotRelinked;
        const filemanager::FileOperationResult back
            = filemanager::renameFile(newPaths[i], fileNameOf(files[i].oldPath));
        if (back.ok()) {
            renamedBack[i] = true;
            outcome.error = errorText(
                QStringLiteral("The document did not take the new link; the file has its old "
                               "name again"),
                kRenameErrorNotRelinked);
        } else {
            // The old name was taken meanwhile: the file keeps the new one, and the
            // occurrences that took it stay with it.
            outcome.error = QStringLiteral("The document did not take the new link, and the file "
                                           "could not get its old name back: ")
                + fileErrorText(back.error);
        }
    }
    // The files renamed back: their occurrences that took the new path are relinked back, and
    // all are read once more, so a form that shows what it reads shows the old links again.
    std::vector<RenameRelink> back;
    std::vector<std::size_t> backAt; // of each relink back, its place among the reads
    std::vector<qint64> readAgain;
    for (std::size_t k = 0; k < sent.relinks.size(); ++k) {
        const std::size_t file = sent.owners[k];
        if (!renamedBack[file])
            continue;
        if (linksNewPath(k)) {
            backAt.push_back(readAgain.size());
            back.push_back({ ids[k], files[file].oldPath });
        }
        readAgain.push_back(ids[k]);
    }
    if (readAgain.empty())
        return outcomes;
    if (!back.empty()) {
        const std::vector<qint64> backIDs = idsAfter(back, host.relinkPictures(document, back));
        for (std::size_t i = 0; i < back.size(); ++i)
            readAgain[backAt[i]] = backIDs[i];
    }
    host.readLinks(document, readAgain);
    return outcomes;
}

} // namespace

BatchRenameResult RunBatchRename(
    const BatchRenameJob& job, RenameHost& host, RunCancel& cancel, BatchRenameProgress& progress)
{
    const std::span<const RenameFileJob> files(job.files);
    const qsizetype total = qsizetype(files.size());
    const qsizetype groupSize = host.runsOnMainThread() ? 1 : std::max<qsizetype>(job.groupSize, 1);
    BatchRenameResult result;
    qsizetype done = 0;
    const auto canceled = [&] {
        if (result.end != BatchRenameEnd::Canceled && cancel.canceled()) {
            result.end = BatchRenameEnd::Canceled;
            progress.canceling();
        }
        return result.end == BatchRenameEnd::Canceled;
    };
    while (done < total && !canceled()) {
        if (!host.documentIsOpen(job.document)) {
            result.end = BatchRenameEnd::DocumentClosed;
            break;
        }
        const std::span<const RenameFileJob> group
            = files.subspan(std::size_t(done), std::size_t(std::min(groupSize, total - done)));
        const std::vector<RenameFileOutcome> outcomes
            = renameGroup(job.document, group, host, false, [&] {
                  if (canceled())
                      return false;
                  progress.renaming(done + 1, total);
                  ++done;
                  return true;
              });
        progress.renamed(outcomes);
    }
    if (done < total) {
        std::vector<RenameFileOutcome> notReached;
        notReached.reserve(std::size_t(total - done));
        for (const RenameFileJob& file : files.subspan(std::size_t(done)))
            notReached.push_back({ file.row, RenameStatus::Canceled, QString(), false });
        progress.renamed(notReached);
    }
    if (result.end != BatchRenameEnd::DocumentClosed && !host.documentIsOpen(job.document))
        result.end = BatchRenameEnd::DocumentClosed;
    if (result.end != BatchRenameEnd::DocumentClosed) {
        progress.saving();
        result.saved = host.saveDocument(job.document);
    }
    return result;
}

RenameFileOutcome RenameFileAndRelink(const RenameDocument& document, const RenameFileJob& file,
    RenameHost& host, bool keepHiddenNames)
{
    return renameGroup(
        document, std::span(&file, 1), host, true, [] { return true; }, keepHiddenNames)
        .front();
}
