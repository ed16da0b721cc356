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
inline constexpr XTError kIOErr = -36;
inline constexpr XTError kFileNotFoundErr = -43;
inline constexpr XTError kParamErr = -50; // a wrong argument, an unknown box or handle
inline constexpr XTError kResourceNotFoundErr = -192;

// The message the host shows when an XTension reports the error.
QString errorReportText(qint16 error);

} // namespace sim::quarkxpress
