#pragma once

// The binary preference record G_USERPREFS, of the version's layout, kept byte for byte in the
// file the host keeps for the XTension; the settings image G_CURDLGSETTINGS (the record's
// stretch the main dialog and its panels work on while it is open); and, for a version that
// has one, the preference dictionary beside it (PreferencesGlobals.h). Both are loaded once
// at set-up and written when the main dialog closes.

#include "carbon/common/KeyInfo.h"
#include "carbon/common/PreferenceLayout.h"

#include <cstdint>
#include <vector>

namespace carbon {

extern std::vector<std::uint8_t> G_USERPREFS;
extern std::vector<std::uint8_t> G_CURDLGSETTINGS;

// The fields of the record, and of the image.
PrefBytes UserPrefs();
PrefBytes DialogSettings();

keyinforec StoredShortcut();
void SetStoredShortcut(const keyinforec& key);

// At set-up: the dictionary, the record's defaults, then (unless Command, Option and Shift are
// held) the file, read only at exactly the record's size and only kept when it is plausible.
void GetPreferences();
// The defaults of the layout over the record; fields without one keep their bytes.
void LoadDefaultUserPrefs();
// True when the record breaks a rule of its layout.
bool CheckPrefRecordForCorruption();
// Opens the preference file to read and write (*file is -1 on failure): 0, or the host's
// error, which goes to the host's error service unless there is no such file yet.
std::int16_t OpenPrefsFile(std::int32_t* file);
// A file of -1 is none: 0.
std::int16_t ClosePrefsFile(std::int32_t file);
// Writes the dictionary, then the record (the file made when missing, left at exactly the
// record's size).
void SavePreferences();

// Stores the file specification into a field of the record or the image. One whose name would not
// name its item once read back (its short form) is not taken: a beep, and false.
bool StorePrefFileSpec(PrefBytes bytes, PrefItem item, const FSSpec& spec, std::size_t element = 0);

} // namespace carbon
