#pragma once

// A folder's modification date set to now, so that file viewers show it anew.

#include "platform/carbon/MacTypes.h"

#include <QString>

// noErr, or the result code of the failure.
OSErr UpdateFinderFolder(const QString& folderPath);
