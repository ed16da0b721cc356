#pragma once

// The preference file: the preference image G_USERPREFS byte for byte, 13248 bytes, as
// "Kestrin Orvella for ID Prefs" in the folder "KestrinSoftware" of the user's Preferences
// folder. Read at launch only when it has exactly that size, written back at quit.

#include <QString>

namespace scriptapp {

// The file's place: the Preferences folder's "KestrinSoftware" folder, and the file in it.
QString PreferencesFolderPath();
QString PreferencesFilePath();

// The defaults, then the file over them.
void GetPreferences();
// Writes the defaults into the image; the bytes they do not name keep their values.
void LoadDefaultUserPrefs();
// Reads the file into the image, when it is a regular file of exactly the image's size, and
// brings every count, index and choice it holds into its range (the engine uses them
// unchecked); true when it was read. Nothing is made on reading, the folder included.
bool GetUserPrefs();
// The window's settings back into the image.
void TransferVariablesToUserPrefs();
// Writes the image to the file, making the folder when it is missing. The file is replaced
// in one step (a new file renamed over it), so a failure or a crash leaves the old file
// whole. A failure beeps and shows "Can't save Orvella preferences. (-1)" when the folder can
// be neither found nor made, "… (-2)" when its name is taken by something else, and "Can't
// save Orvella preferences." with the error number as explanation when the file cannot be
// written.
void SavePreferences();

} // namespace scriptapp
