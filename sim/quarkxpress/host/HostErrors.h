#pragma once

// The error codes the simulated QuarkXPress answers (docs/quarkxpress-host.md).

#include "platform/xtkit/xtkit.h"

#include <QString>

namespace sim::quarkxpress {

inline constexpr XTError kNoDocumentErr = -2; // no project or layout is open
inline constexpr XTError kWrongThreadErr = -4; // asked off the main thread: refused
inline constexpr XTError kXTensionMissingErr = -5; // that XTension is not loaded
inline constexpr XTError kCannotImportErr = -6; // the file is no picture the host imports
inline constexpr XTError kNotNowErr = -7; // allowed only during set-up, or refused twice
inline constexpr XTError kWrongKitErr = -8; // the set-up record is of another kit
inline constexpr XTError kHostGoneErr = -10; // the host has quit
inline constexpr XTError kDiskFullErr = -34;
inline constexpr XTError kIOErr = -36;
inline constexpr XTError kBadNameErr = -37; // a file name that names no file of a folder
inline constexpr XTError kEndOfFileErr = -39; // read up to the end, fewer bytes than asked
inline constexpr XTError kFileNotFoundErr = -43;
inline constexpr XTError kDuplicateFileErr = -48; // created already
inline constexpr XTError kBadFileRefErr = -51; // not an open file's reference
inline constexpr XTError kPermissionErr = -54; // the file cannot be opened so
inline constexpr XTError kWritePermissionErr = -61; // written through a file opened to read
inline constexpr XTError kParamErr = -50; // a wrong argument, an unknown box or handle
inline constexpr XTError kResourceNotFoundErr = -192;

// The message the host shows when an XTension reports the error.
QString errorReportText(qint16 error);

} // namespace sim::quarkxpress
