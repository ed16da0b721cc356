/*
 * Holds the code tables of the three deliverables and the lookups over them. The item tables are
 * assembled at compile time from a shared tail and each deliverable's own document items, then the
 * profiles refer to them through spans, so the arrays must keep static storage. Lookups go from a
 * stored code to an item or status, and the status in turn picks the display text.
 */
#include "browser/tools/rename/RenameProfile.h"

#include <algorithm>
#include <iterator>

namespace {

using enum NewNameItem;

// Every deliverable's codes are: off, a separator, its document items, then these.
constexpr NewNameItem sharedItems[] = { None, OldNameWithoutExtension, OldExtension, OldName, None,
    StandardExtension, None, PageSequence, SectionPageNumber, SerialNumber, None, CustomText };

// The braced argument gives N, so the array has 2 + N + 12 entries: 15 with one document item, 16
// with two. The first two stay value-initialized, which is None because None is the first
// enumerator.
template <std::size_t N>
constexpr auto itemsWithDocumentItems(const NewNameItem (&documentItems)[N])
{
    std::array<NewNameItem, 2 + N + std::size(sharedItems)> items {};
    std::copy(std::begin(documentItems), std::end(documentItems), items.begin() + 2);
    std::copy(std::begin(sharedItems), std::end(sharedItems), items.begin() + 2 + N);
    return items;
}

constexpr auto applicationItems = itemsWithDocumentItems({ DocumentName });
// The XTensions' layout item shifts every item after the document items by one.
constexpr auto xtensionItems = itemsWithDocumentItems({ LayoutName, DocumentName });
// The two document items are swapped against xtensionItems: code 2 is DocumentName here and
// LayoutName there. The codes after them agree.
constexpr auto carbonXTensionItems = itemsWithDocumentItems({ DocumentName, LayoutName });

constexpr LinkStatusRenameStatus applicationLinkStatuses[] = {
    { 1, RenameStatus::MissingLink },
    { 3, RenameStatus::EmbeddedLink },
    { 4, RenameStatus::NoDiskFile },
};

// The numbers belong to the deliverable: EmbeddedLink is 7 here but 3 in the application's table,
// so a link status must be looked up in its own profile.
constexpr LinkStatusRenameStatus xtensionLinkStatuses[] = {
    { 1, RenameStatus::MissingLink },
    { 7, RenameStatus::EmbeddedLink },
    { 20, RenameStatus::NoDiskFile },
};

constexpr LinkStatusRenameStatus carbonXTensionLinkStatuses[] = {
    { 1, RenameStatus::MissingLink },
    { 7, RenameStatus::EmbeddedLink },
    { 10, RenameStatus::NoDiskFile },
    { 11, RenameStatus::ShadowBox },
};

// In RenameStatus order. Codes past the stored ones are new: they follow the last one so no
// stored code changes meaning.
constexpr std::array<qint64, kRenameStatusCount> applicationStatusCodes { 0, 1, 2, 3, 4, 5, 6, 7, 8,
    9, 10, 11, -1, 12, 13, 14, 15, 16, 17, 18 };
// With ShadowBox in use each code equals its RenameStatus position. In the application's table
// ShadowBox has no code and the later ones move down by one, so code 12 means ShadowBox here and
// RenamedSuccessfully there.
constexpr std::array<qint64, kRenameStatusCount> carbonXTensionStatusCodes { 0, 1, 2, 3, 4, 5, 6, 7,
    8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 };

// In RenameStatus order.
constexpr const char* statusTexts[kRenameStatusCount] = {
    "OK to rename",
    "No disk file",
    "Embedded link",
    "Missing link",
    "Ruled out",
    "Picture occurrence",
    "File read error",
    "",
    "Empty name",
    "Duplicate file name",
    "Name starts with '.'",
    "Illegal ':' character",
    "Shadow box",
    "Renamed successfully",
    "Error renaming: ", // followed by the row's error text
    "Canceled",
    "Illegal character",
    "Name too long",
    "Name unchanged",
    "Name rule error",
};

} // namespace

// The default codes give DocumentName, CustomText, SerialNumber, StandardExtension and None.
// Inserting an item in the table above would shift what these numbers select.
const RenameProfile kApplicationRenameProfile {
    applicationItems,
    { 2, 14, 12, 8, 0 },
    applicationLinkStatuses,
    applicationStatusCodes,
};

// Same sequence as the application's defaults except that code 2 gives LayoutName; the others are
// one higher because of the extra document item.
const RenameProfile kXTensionRenameProfile {
    xtensionItems,
    { 2, 15, 13, 9, 0 },
    xtensionLinkStatuses,
    applicationStatusCodes,
};

const RenameProfile kCarbonXTensionRenameProfile {
    carbonXTensionItems,
    { 2, 15, 13, 9, 0 },
    carbonXTensionLinkStatuses,
    carbonXTensionStatusCodes,
};

NewNameItem RenameProfile::componentItem(qint64 code) const
{
    // Stored codes can be any integer, so both ends are tested before the cast to an unsigned
    // index.
    if (code < 0 || code >= qint64(componentItems.size()))
        return None;
    return componentItems[std::size_t(code)];
}

std::optional<RenameStatus> RenameProfile::statusForLinkStatus(qint64 linkStatus) const
{
    for (const LinkStatusRenameStatus& entry : linkStatuses) {
        if (entry.linkStatus == linkStatus)
            return entry.status;
    }
    // No entry means that the link status does not stand in the way of a rename.
    return std::nullopt;
}

std::optional<RenameStatus> RenameProfile::statusForCode(qint64 code) const
{
    // Needed because -1 fills the slot of a status without a code; searching for it would return
    // ShadowBox in the application's table.
    if (code < 0)
        return std::nullopt;
    for (std::size_t i = 0; i < kRenameStatusCount; ++i) {
        if (statusCodes[i] == code)
            return RenameStatus(i);
    }
    return std::nullopt;
}

QString RenameStatusText(const RenameProfile& profile, qint64 code, const QString& renameError)
{
    const std::optional<RenameStatus> status = profile.statusForCode(code);
    if (!status)
        return {};
    // The text is picked by status and not by code: application code 13 is ErrorRenaming, whose
    // text sits at index 14.
    const QString text = QString::fromUtf8(statusTexts[std::size_t(*status)]);
    if (*status != RenameStatus::ErrorRenaming)
        return text;
    return renameError.isEmpty() ? QString() : text + renameError;
}
