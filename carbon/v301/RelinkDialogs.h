#pragma once

// Version 3.01's Relink and Unlink dialogs, run modally from the main dialog's actions.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

#include <cstdint>

namespace carbon::v301 {

// Set when the Relink dialog was cancelled.
extern bool g_usercanceled;
// The Unlink dialog's answer: 0 cancelled, 1 keep the name, 2 no disk file.
extern std::int16_t g_unlinkselection;

XTError RelinkWap(void* cbparam);
XTError UnlinkWap(void* cbparam);

// Asks about relinking the display row's picture to the found file; when confirmed, the
// options are set from the dialog and the picture is relinked (`HandleRelinkPicture`).
void RunRelinkDialog(std::int32_t row, const QString& foundPath);

// The Unlink dialog's answer, as g_unlinkselection holds it.
std::int16_t RunUnlinkDialog();

} // namespace carbon::v301
