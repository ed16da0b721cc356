#pragma once

// File specifications on this platform's volumes: a spec names its folder by the volume's
// reference number (VolumeTable) and the folder's directory id, which leads back to the
// folder for as long as it stays where it was when the id was handed out (a folder moved
// since is not found). Every volume's root has the id 2; the root itself is named by the
// parent id 1 and the volume's name. Names are the names on disk: one that holds "/" or NUL,
// or is "." or "..", names no item (bdNamErr). The short form of a name (FSSpec.h) names the
// item too, in every call here that takes a name.

#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FSCatalog.h"

#include <QString>

#include <optional>

enum : SInt32 {
    fsRtParID = 1, // the parent of every volume's root
    fsRtDirID = filemanager::kRootDirID, // every volume's root
};

// The spec of the item name in the folder (an empty name: the folder itself); noErr when
// the item exists, fnfErr when only the folder does (the spec is filled: a file to make),
// dirNFErr, nsvErr or bdNamErr otherwise (the spec is left alone).
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, const QString& name, FSSpec* spec);

// The spec of an absolute path, as FSMakeFSSpec answers it for its folder and name.
OSErr FSSpecForPath(const QString& path, FSSpec* spec);

// The path a spec names (the item need not exist); nothing for an unknown volume or folder
// or a name that names no item.
std::optional<QString> PathOfFSSpec(const FSSpec& spec);

OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref); // fnfErr when the item is not there
OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* spec);

// The catalog information of FSCatalog.h and, each when given, the item's name, the file
// specification of the item the reference leads to (an alias's original) and a reference to
// its folder; fnfErr when it is gone.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* info,
    HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);

// Resolves an alias (a symbolic link, its chain followed) into the spec of the item it leads
// to; a spec of no alias stays as it is. fnfErr when the item or its original is gone.
OSErr ResolveAliasFile(FSSpec* spec, Boolean* targetIsFolder, Boolean* wasAliased);

// Deletes the file, or the folder when it is empty.
OSErr FSpDelete(const FSSpec* spec);

// Finder information: no type or creator exists here; the flags tell a package (kHasBundle)
// and an alias, which is a symbolic link (kIsAlias).
enum : UInt16 {
    kHasBundle = 0x2000,
    kIsAlias = 0x8000,
};
struct FInfo {
    OSType fdType = 0;
    OSType fdCreator = 0;
    UInt16 fdFlags = 0;
};
OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info);

// The catalog call by name or index, as the Carbon-era code asks it.
struct CInfoPBRec {
    // in
    SInt16 ioVRefNum = 0;
    SInt32 ioDirID = 0; // the folder
    QString ioName; // index 0: the item's name (empty: the folder itself)
    // 0 by name, n > 0 the folder's n-th item, < 0 the folder itself; wider than the File
    // Manager's 16 bits, so no item of a large folder is out of reach
    SInt32 ioFDirIndex = 0;
    StringPtr ioNamePtr = nullptr; // optional: a Str63 that gets the item's stored name
    // out
    bool isFolder = false; // the folder attribute, 0x10 of ioFlAttrib
    UInt16 ioFlFndrFlags = 0; // as FSpGetFInfo gives them
    SInt32 ioFlParID = 0; // the folder holding the item
    // A folder's own id; 0 for one that is no part of the volume (another volume's mount
    // point), which cannot be entered.
    SInt32 ioDrDirID = 0;
    QString ioNameOut; // the item's name; empty for a name that is not UTF-8
};

// The items of a folder are numbered in the order of their names' bytes, hidden ones
// included; an alias (a symbolic link) is a file, whatever it leads to. A walk by index reads
// each folder once, when it asks for its first item, and takes the later items from that
// read while it is inside the folder or below it. fnfErr for no such item (an index past the
// last one), dirNFErr or nsvErr for an unknown folder or volume, permErr for a folder that
// cannot be read.
OSErr PBGetCatInfoSync(CInfoPBRec* pb);
