/*
 * Turns action codes, row counts and file names into the texts, flags and rectangles of a panel
 * and its file chooser, without touching a control or a file. Nothing is remembered here: running
 * totals and the last edges asked for live in structs that the caller owns and passes by
 * reference. A summary needs a zeroed SelectionTotals, a CountSelectedRow call for each selected
 * row and then SelectionSummaryText. The swap name is built on the name split, so both agree on
 * where an extension starts.
 */
#include "carbon/v5/LinkPanelRules.h"

#include <QStringList>

namespace carbon::v5 {

namespace {

constexpr std::int16_t kAreaWidth = 350;
constexpr std::int16_t kAreaHeight = 30;
constexpr qsizetype kMostNameBytes = 255;

QString part(std::int32_t count, const char* label)
{
    return QString::number(count) + QLatin1String(label);
}

} // namespace

LinkPanelLayout LayoutForAction(std::int32_t action)
{
    switch (action) {
    case kReplaceOneLink:
        return { QStringLiteral("New Picture:"), QStringLiteral("Choose File..."),
            QStringLiteral("Options:"), false, true, false };
    case kAutoSwap:
        return { QStringLiteral("Folder:"), QStringLiteral("Choose Folder..."),
            QStringLiteral("Options:"), true, false, false };
    // Takes move, copy and collect, and also any value outside the enum's actions, such as the
    // separator rows 1 and 3.
    default:
        return { QStringLiteral("Folder:"), QStringLiteral("Choose Folder..."),
            QStringLiteral("Remarks:"), false, false, true };
    }
}

QString RemarkForAction(std::int32_t action)
{
    switch (action) {
    case kMoveLinks:
        return QStringLiteral("Moves the selected pictures to a new folder and updates the links. "
                              "Folder must be in same volume as the original links.");
    case kCopyLinks:
        return QStringLiteral(
            "Copies the selected pictures to a new folder and updates the links.");
    case kCollectLinks:
        return QStringLiteral(
            "Collects the selected pictures to a new folder without updating the links.");
    default:
        return {};
    }
}

bool ActsOnFolder(std::int32_t action)
{
    return action == kAutoSwap || action == kMoveLinks || action == kCopyLinks
        || action == kCollectLinks;
}

void CountSelectedRow(SelectionTotals& totals, std::int32_t diskFile, std::int32_t status)
{
    ++totals.total;
    // The disk file is tested before the status, so a row without one is not counted by status as
    // well. A call raises the total and exactly one other counter, which keeps the five in step
    // with the total.
    if (diskFile == 0)
        ++totals.noDiskFile;
    else if (status == XT_CARBON_OK)
        ++totals.ok;
    else if (status == XT_CARBON_MISSING)
        ++totals.missing;
    else if (status == XT_CARBON_MODIFIED)
        ++totals.modified;
    else
        ++totals.other;
}

QString SelectionSummaryText(const SelectionTotals& totals)
{
    if (totals.total == 0)
        return QStringLiteral("There are no pictures currently selected.");
    QStringList parts;
    const std::pair<std::int32_t, const char*> counts[] = { { totals.ok, " OK" },
        { totals.noDiskFile, " No Disk File" }, { totals.missing, " Missing" },
        { totals.modified, " Modified" }, { totals.other, " Other Status" } };
    // Zero counts are left out: 2 OK and 1 missing give "There are 3 pictures currently selected
    // (2 OK, 1 Missing)".
    for (const auto& [count, label] : counts) {
        if (count != 0)
            parts << part(count, label);
    }
    const QString opening = totals.total == 1
        ? QStringLiteral("There is one picture currently selected (")
        : QStringLiteral("There are %1 pictures currently selected (").arg(totals.total);
    return opening + parts.join(QStringLiteral(", ")) + u')';
}

FileNameParts GetFileNameComponents(const QString& name)
{
    if (name.size() <= 1)
        return { name, {} };
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers both no dot (-1) and a leading dot (0). "a.tar.gz" splits into "a.tar" and "gz",
    // while ".profile" stays whole.
    if (dot < 1)
        return { name, {} };
    return { name.left(dot), name.mid(dot + 1) };
}

QString ParseStringForProperSwapName(
    const QString& name, std::int32_t option, const QString& customExtension)
{
    if (option == kSameWholeName)
        return name;
    const QString base = GetFileNameComponents(name).base;
    if (option != kCustomExtension)
        return base;
    // The user may type the extension with or without its dot: "tif" and ".tif" both turn
    // "pic.eps" into "pic.tif".
    return base + (customExtension.startsWith(u'.') ? QString() : QStringLiteral("."))
        + customExtension;
}

bool IsUsableFileName(const QString& name)
{
    // The limit is on encoded bytes, not characters: 128 two-byte letters make 256 bytes and are
    // refused.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QChar(0))
        && name.toUtf8().size() <= kMostNameBytes;
}

QString ResultsText(const QString& verb, std::int32_t done, std::int32_t errors)
{
    return QStringLiteral("Pictures successfully %1: %2\r\rPictures with errors: %3")
        .arg(verb)
        .arg(done)
        .arg(errors);
}

xtrect CustomAreaAsked(CustomAreaRequest& request)
{
    xtrect asked = request.offered;
    const auto wantedRight = std::int16_t(asked.left + kAreaWidth);
    const auto wantedBottom = std::int16_t(asked.top + kAreaHeight);
    const bool offersArea = asked.right != asked.left || asked.bottom != asked.top;
    if (!offersArea) {
        asked.right = wantedRight;
        asked.bottom = wantedBottom;
    } else {
        // An edge equal to the last one asked for is left alone even when short. With left 20 the
        // wanted right is 370, but an offered 350 that was also the last right stays 350.
        if (asked.right < wantedRight && asked.right != request.lastRight)
            asked.right = wantedRight;
        if (asked.bottom < wantedBottom && asked.bottom != request.lastBottom)
            asked.bottom = wantedBottom;
    }
    request.lastRight = asked.right;
    request.lastBottom = asked.bottom;
    return asked;
}

} // namespace carbon::v5
