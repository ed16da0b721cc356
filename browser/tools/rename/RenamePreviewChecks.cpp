/*
 * Builds the rename list in one pass over the pictures. Each picture is first tested for reasons
 * that keep its file from being renamed, then gets a composed name, then the conditional rule, and
 * last the name and collision checks. The running serials, the first row of each file and the
 * paths already claimed carry over from one picture to the next, so the order of the pictures
 * affects the result.
 */
#include "browser/tools/rename/RenamePreviewChecks.h"

#include <QHash>
#include <QSet>

namespace {

constexpr qsizetype kMaximumNameBytes = 255;

// Moves the serial of each component on by its own step, whether or not that component shows a
// serial. With start 1 and step 5 the accepted rows see 1, 6, 11.
void advance(RenameSerials& serials, const RenameRules& rules)
{
    for (std::size_t i = 0; i < serials.size(); ++i)
        serials[i] += rules.components[i].serialStep;
}

} // namespace

// The first failing test decides the status, so the order matters: ".a:b" reports the leading dot
// and not the colon. NameUnchanged comes before the character tests, so an existing name that
// breaks them is still reported as unchanged.
RenameStatus CheckNewName(const QString& oldName, const QString& newName)
{
    if (newName.isEmpty())
        return RenameStatus::EmptyName;
    if (newName == oldName)
        return RenameStatus::NameUnchanged;
    if (newName.startsWith(QLatin1Char('.')))
        return RenameStatus::NameStartsWithDot;
    if (newName.contains(QLatin1Char(':')))
        return RenameStatus::IllegalColon;
    if (newName.contains(QLatin1Char('/')) || newName.contains(QChar(u'\0')))
        return RenameStatus::IllegalCharacter;
    // The limit is on encoded bytes, not characters: 128 letters of two bytes each make 256 bytes
    // and are refused.
    if (newName.toUtf8().size() > kMaximumNameBytes)
        return RenameStatus::NameTooLong;
    return RenameStatus::OkToRename;
}

QString NewPathForName(const QString& posixPath, const QString& newName)
{
    // The slash is kept by the + 1: "/a/b.tif" keeps "/a/". Without a slash lastIndexOf gives -1,
    // the kept part is empty and the result is the new name alone.
    return posixPath.left(posixPath.lastIndexOf(QLatin1Char('/')) + 1) + newName;
}

RenamePictureList BuildRenamePictureList(std::span<const RenamePicture> pictures,
    const NewNameSettings& settings, const RenameItemExists& itemExists)
{
    const RenameRules& rules = settings.rules;
    const bool selectedOnly = rules.conditionalRename && rules.subject == kRenameSubjectSelected;
    const QString noName = QStringLiteral("-");

    RenamePictureList list;
    list.rows.reserve(pictures.size());
    RenameSerials serials = SerialStarts(rules);
    qint64 previousPage = 0;
    QHash<QString, qsizetype> rowOfFile; // first row of each reached file, by its path
    QSet<QString> takenPaths; // the paths that accepted rows' files will have

    for (qsizetype i = 0; i < qsizetype(pictures.size()); ++i) {
        const RenamePicture& picture = pictures[std::size_t(i)];
        // A left-out picture does not update previousPage either: listed pages 1 and 1 with a
        // skipped page 2 between them do not restart the serials.
        if (selectedOnly && !picture.selected)
            continue;
        // Runs before the row's status is known, so a row that cannot be renamed still marks the
        // start of a new page.
        if (picture.pageNumber != previousPage && rules.serialReset)
            serials = SerialStarts(rules);

        RenameRow row { i, RenameStatus::OkToRename, noName };
        const auto earlier = rowOfFile.constFind(picture.posixPath);
        if (const auto linkRule = settings.profile->statusForLinkStatus(picture.linkStatus)) {
            row.status = *linkRule;
        } else if (picture.hasDiskFile != 1) {
            row.status = RenameStatus::FileReadError;
        } else if (earlier != rowOfFile.cend()) {
            row.status = RenameStatus::PictureOccurrence;
            // The repeat shows whatever the first row ended with, which is "-" if that row was
            // kept out. It uses no serial, since the file is renamed once.
            row.newName = list.rows[std::size_t(*earlier)].newName;
        } else {
            row.newName = ComposedNewName(picture, serials, settings);
            if (rules.conditionalRename) {
                NameRuleResult ruled = ApplyNameRules(picture.name, row.newName, rules);
                switch (ruled.outcome) {
                case NameRuleOutcome::Applied:
                    row.newName = std::move(ruled.newName);
                    break;
                case NameRuleOutcome::RuledOut:
                    row.status = RenameStatus::RuledOut;
                    row.newName = noName;
                    break;
                case NameRuleOutcome::MissingValue:
                    // The row stays OkToRename with its composed name and goes on to the checks
                    // below; only the alert tells that the rule was not applied.
                    list.showRuleErrorAlert = true;
                    break;
                case NameRuleOutcome::UndefinedAction:
                    row.status = RenameStatus::RuleError;
                    row.newName = std::move(ruled.newName);
                    break;
                }
            }
            if (row.status == RenameStatus::OkToRename) {
                row.status = CheckNewName(picture.name, row.newName);
                const QString newPath = NewPathForName(picture.posixPath, row.newName);
                // Nothing has been renamed yet, so a path that itemExists reports counts as taken
                // even if another row would move that file away.
                if (row.status == RenameStatus::OkToRename
                    && (takenPaths.contains(newPath) || itemExists(newPath)))
                    row.status = RenameStatus::DuplicateFileName;
                if (row.status == RenameStatus::OkToRename
                    || row.status == RenameStatus::NameUnchanged) {
                    // An unchanged name claims its path too, because the file stays there. Refused
                    // rows claim nothing and leave the serials alone, so the next composed name is
                    // offered the same numbers.
                    takenPaths.insert(newPath);
                    advance(serials, rules);
                }
            }
        }

        // Must come before push_back, since the size is then the index this row will get. It is an
        // index into list.rows, which differs from i once pictures have been left out.
        if (picture.hasDiskFile == 1 && earlier == rowOfFile.cend())
            rowOfFile.insert(picture.posixPath, qsizetype(list.rows.size()));
        list.rows.push_back(std::move(row));
        previousPage = picture.pageNumber;
    }
    return list;
}
