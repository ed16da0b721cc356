#pragma once

// What the rename differs in between deliverables: which new-name item each component code
// stands for, which link statuses keep a picture from being renamed, and the numbers the
// rename statuses are stored and shown under. The engine works with the items and statuses
// below; a profile turns them into a deliverable's codes.

#include <QString>

#include <array>
#include <optional>
#include <span>

// What one new-name component gives.
enum class NewNameItem {
    None,
    DocumentName, // the application's document, the XTensions' project
    LayoutName, // XTensions only
    OldNameWithoutExtension,
    OldExtension,
    OldName,
    StandardExtension,
    PageSequence,
    SectionPageNumber,
    SerialNumber,
    CustomText,
};

enum class RenameStatus {
    OkToRename,
    NoDiskFile,
    EmbeddedLink,
    MissingLink,
    RuledOut,
    PictureOccurrence,
    FileReadError,
    LeftOut, // never a row: not selected while the rule is restricted to selected pictures
    EmptyName,
    DuplicateFileName,
    NameStartsWithDot,
    IllegalColon,
    ShadowBox, // Carbon-era XTension only
    RenamedSuccessfully,
    ErrorRenaming,
    Canceled,
    IllegalCharacter, // "/" or NUL
    NameTooLong, // more than 255 bytes in UTF-8
    NameUnchanged, // the new name is the file's name: nothing to rename, nothing to relink
    RuleError, // the stored rule action has no meaning
};
inline constexpr std::size_t kRenameStatusCount = std::size_t(RenameStatus::RuleError) + 1;

// A link status that keeps the picture out of the renaming, with the status its row gets.
struct LinkStatusRenameStatus {
    qint64 linkStatus;
    RenameStatus status;
};

struct RenameProfile {
    // Indexed by component code; codes past the end give NewNameItem::None.
    std::span<const NewNameItem> componentItems;
    // "renameNewNameType1" to "renameNewNameType5" when the store holds none.
    std::array<qint64, 5> defaultComponentCodes;
    std::span<const LinkStatusRenameStatus> linkStatuses;
    // Indexed by RenameStatus; -1 for a status the profile never gives.
    std::array<qint64, kRenameStatusCount> statusCodes;

    NewNameItem componentItem(qint64 code) const;
    std::optional<RenameStatus> statusForLinkStatus(qint64 linkStatus) const;
    qint64 statusCode(RenameStatus status) const { return statusCodes[std::size_t(status)]; }
    std::optional<RenameStatus> statusForCode(qint64 code) const;
};

extern const RenameProfile kApplicationRenameProfile; // the version 6 and 7 applications
extern const RenameProfile kXTensionRenameProfile; // the Cocoa-era XTensions
extern const RenameProfile kCarbonXTensionRenameProfile;

// The status column's text for a stored status code; renameError fills "Error renaming: %@"
// and without it that cell is empty. Codes the profile lacks, and the left-out code, give "".
QString RenameStatusText(const RenameProfile& profile, qint64 code, const QString& renameError);
