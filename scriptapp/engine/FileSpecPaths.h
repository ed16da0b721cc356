#pragma once

// File specifications and the paths of the files they name, both ways, and what the Finder
// tells of a file. A specification made here keeps the file's whole name, so a file is never
// found or told apart by the 63 bytes its stored form holds.

#include "platform/carbon/FSSpec.h"

#include <QString>

#include <optional>
#include <string>

namespace scriptapp {

// The file specification of the item at the POSIX path (a NUL-terminated string); fnfErr when
// nothing is there. isDirectory is optional.
OSErr FSPathMakeFSSpec(const char* path, FSSpec* spec, Boolean* isDirectory);
// The POSIX path of the item (its file-system bytes); nothing when it is not there.
std::optional<std::string> CopyPOSIXPath(const FSSpec& spec);
// The HFS path of the item ("Volume:folder:file"); nothing when it is not there.
std::optional<QString> CopyMacHFSPath(const FSSpec& spec);
// The file specification of the named item in the folder, by the folder's POSIX path (at most
// 1000 bytes) with "/" and the name appended; fnfErr when the item is not there.
OSErr GetFSSpecFromFolderAndFileName(
    SInt16 vRefNum, SInt32 dirID, ConstStringPtr name, FSSpec* spec);

// The description of the file's type; the Spotlight kind when that is empty; else empty.
void GetFileKindFromFinder(const FSSpec& spec, StringPtr kind);

// Every file may be chosen as a picture.
bool FileIsValidPicture();

} // namespace scriptapp
