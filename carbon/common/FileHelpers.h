#pragma once

// File specifications: existence, deletion, Finder information, names, the host's path text
// and the version of the application that opens a file.

#include "carbon/common/files/FileSpecRoutines.h"
#include "platform/carbon/FSSpec.h"
#include "platform/carbon/LocalString.h"
#include "platform/filemanager/FSSpecs.h"

namespace carbon {

// The catalog has an entry of the name in the folder (an empty name: the folder itself);
// volume 0, folder 0 and no name is missing without a disk call. Files and folders alike.
bool FileExists(const FSSpec& spec);
bool FolderExists(const FSSpec& spec);
OSErr DeleteFile(const FSSpec& spec);
OSErr GetApplicationFInfo(const FSSpec& spec, FInfo* info);
// The host file group's long name of the file.
void GetLongFileNameFromFSSpec(const FSSpec& spec, LocalString& text);
// The host's path text of the file (its HFS path); the text stays as it was on failure.
void GetPathStringFromFileSpec(const FSSpec& spec, LocalString& text);
// "?", then the version of the application that opens the file, or "Unknown".
void GetApplicationVersionFromFinder(const FSRef& file, LocalString& text);

} // namespace carbon
