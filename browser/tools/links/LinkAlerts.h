#pragma once

// The link tool's alerts, through appkit::alertService().

#include <QString>

// An alert with the one button "OK", after a beep when beeping.
void TellLinkAlert(const QString& message, const QString& informativeText, bool beeping);

// An alert with the default button and "Cancel": true when the default was pressed.
bool AskLinkAlert(
    const QString& message, const QString& informativeText, const QString& defaultButton);
