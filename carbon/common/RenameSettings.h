#pragma once

// The rename settings: named values of the preference dictionary, read and written through
// typed accessors, and the name rules with what composing a name needs of the host.

#include "browser/tools/rename/NewNameComposition.h"

#include <QString>

#include <cstdint>

namespace carbon {

inline const QString kRenameConditionalRename = QStringLiteral("renameConditionalRename");
inline const QString kRenameIfConditional1Type = QStringLiteral("renameIfConditional1Type");
inline const QString kRenameIfConditional2Type = QStringLiteral("renameIfConditional2Type");
inline const QString kRenameThenType = QStringLiteral("renameThenType");
inline const QString kRenameConditionalPhraseString
    = QStringLiteral("renameConditionalPhraseString");
inline const QString kRenameCaseSensitive = QStringLiteral("renameCaseSensitive");
inline const QString kRenameSerialFormat = QStringLiteral("renameSerialFormat");
inline const QString kRenameLeadingZeros = QStringLiteral("renameLeadingZeros");
inline const QString kRenameLeadingZerosDigits = QStringLiteral("renameLeadingZerosDigits");
inline const QString kRenameSerialReset = QStringLiteral("renameSerialReset");
inline const QString kRenameRemoveDocumentExtension
    = QStringLiteral("renameRemoveDocumentExtension");
inline const QString kRenameSortingType = QStringLiteral("renameSortingType");

bool GetRenameBooleanGlobal(const QString& key);
void SetRenameBooleanGlobal(const QString& key, bool value);
std::int64_t GetRenameIntGlobal(const QString& key);
void SetRenameIntGlobal(const QString& key, std::int64_t value);
QString GetRenameStringGlobal(const QString& key);
void SetRenameStringGlobal(const QString& key, const QString& value);

// The stored rules with this XTension's component codes, the current project's and layout's
// names and the standard extension of a file's type.
NewNameSettings CarbonNewNameSettings();

} // namespace carbon
