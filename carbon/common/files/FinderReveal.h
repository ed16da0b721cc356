#pragma once

// Showing an item in the file viewer, the item selected in its folder's window.

#include "platform/carbon/FSSpec.h"

// False when the item does not exist or no file viewer took it; the caller beeps.
bool MyRevealFolder(const FSSpec& spec);
