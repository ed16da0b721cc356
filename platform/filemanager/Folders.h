#pragma once

// Folder Manager stand-in: the user's Caches, Preferences and Trash folders, and the
// volume reference numbers and directory ids of the File Manager.

#include "platform/carbon/MacTypes.h"

#include <QString>

#include <optional>

enum : OSType {
    kCachedDataFolderType = FourCC("cach"),
    kPreferencesFolderType = FourCC("pref"),
    kTrashFolderType = FourCC("trsh"),
};

enum : SInt16 {
    kOnAppropriateDisk = -32767,
    kUserDomain = -32763,
};

constexpr Boolean kCreateFolder = true;
constexpr Boolean kDontCreateFolder = false;

// Finds a folder of the given type for a volume (or domain). User Caches is
// $XDG_CACHE_HOME, Preferences $XDG_CONFIG_HOME; the Trash follows the freedesktop layout
// (the home Trash on the home volume, $topdir/.Trash/$uid or $topdir/.Trash-$uid on
// others); the folder found is the Trash's "files" folder, which holds the trashed items.
// kOnAppropriateDisk and kUserDomain mean the user's folders; nsvErr for an unknown volume,
// fnfErr when the folder does not exist and creation was not asked for (or failed).
OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum,
    SInt32* foundDirID);

// The same folder as a path.
std::optional<QString> FindFolderPath(SInt16 vRefNum, OSType folderType, Boolean createFolder);

// Volume reference number and directory id of an existing folder (or the folder holding a
// file); paramErr for an empty or relative path, nsvErr/fnfErr when there is none.
OSErr GetVolumeAndDirID(const QString& path, SInt16* vRefNum, SInt32* dirID);

// True when the existing path lies below the "files" folder of a Trash of its volume (the
// home Trash or a $topdir Trash); the Trash's "info" folder is no part of it. Symbolic
// links are resolved first; false on any error.
bool IsPathInTrash(const QString& path);
