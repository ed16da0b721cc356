#pragma once

// File Manager references, iterators and the catalog search, as the XTension's search and
// the File Manager searches call them. A reference names an item by its POSIX path; an
// iterator walks a folder (flat: its own items, FSGetCatalogInfoBulk) or a subtree (the
// catalog search, FSCatalogSearch), both in the folder walk's enumeration order
// (FolderWalker.h). Only the criteria those searches use are offered.

#include "platform/carbon/MacTypes.h"

#include <atomic>
#include <string>

using FSVolumeRefNum = SInt16;
using ItemCount = unsigned long;
using UniChar = UInt16;
using UniCharCount = unsigned long;
using FSCatalogInfoBitmap = UInt32;
using FSIteratorFlags = UInt32;
using OptionBits = UInt32;
using Duration = SInt32;

enum : OSErr {
    errFSNoMoreItems = -1417,
    errFSBadIteratorFlags = -1423,
    pathTooLongErr = -2110,
};

struct FSRef {
    std::string path; // POSIX path bytes; empty for no item

    bool operator==(const FSRef&) const = default;
};

struct HFSUniStr255 {
    UInt16 length;
    UniChar unicode[255];
};

enum : UInt16 {
    kFSNodeIsDirectoryMask = 0x0010, // nodeFlags of a folder
};

enum : UInt16 {
    kIsInvisible = 0x4000, // Finder flag; kept for callers, never set or searched
};

enum : FSCatalogInfoBitmap {
    kFSCatInfoNone = 0,
    kFSCatInfoNodeFlags = 1u << 0,
    kFSCatInfoVolume = 1u << 1,
    kFSCatInfoParentDirID = 1u << 2,
    kFSCatInfoNodeID = 1u << 3,
};

struct FSCatalogInfo {
    UInt16 nodeFlags;
    FSVolumeRefNum volume; // 0 when the item lies on no volume of the table
    UInt32 parentDirID;
    UInt32 nodeID;
    UInt8 finderInfo[16]; // never filled: Finder flags do not exist here
};

enum : FSIteratorFlags {
    kFSIterateFlat = 0, // the container's own items
    kFSIterateSubtree = 1, // everything below the container, other mounts left out
};

// Search bits: a name criterion, a node-flags criterion (searchInfo1 holds the wanted
// nodeFlags, searchInfo2 the mask; only kFSNodeIsDirectoryMask can be asked), and what the
// walk passes over. Other bits answer paramErr.
enum : OptionBits {
    fsSBPartialName = 0x00000001, // the name holds searchName, letter case and accents ignored
    fsSBFlAttrib = 0x00000004,
    fsSBSkipPackageContents = 0x00080000,
    fsSBSkipHiddenItems = 0x00100000,
};

struct FSSearchParams {
    Duration searchTime; // not honoured: a call returns when its batch is full or at the end
    OptionBits searchBits;
    UniCharCount searchNameLength; // at most 255
    const UniChar* searchName;
    FSCatalogInfo* searchInfo1;
    FSCatalogInfo* searchInfo2;
    const std::atomic<bool>* cancel; // optional: set from any thread to end the call
};

using FSIterator = struct OpaqueFSIterator*;

// fnfErr when nothing exists at the path (symbolic links followed); isDirectory optional.
OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);

// The reference's path, NUL-terminated, into a buffer of maxPathSize bytes; pathTooLongErr
// when it does not fit, fnfErr for an empty reference.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// The root folder of a volume of the table; nsvErr for an unknown volume.
OSErr FSGetVolumeInfo(FSVolumeRefNum volume, FSRef* rootDirectory);

// The asked fields of the item (symbolic links followed; info may be null when none are
// asked); fnfErr when it is gone. The directory ids (parentDirID, a folder's nodeID) are those
// file specifications use. The form that also answers the item's name, specification and
// folder is FSSpecs.h's.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* info);

// dirNFErr when the container is no folder or cannot be read; errFSBadIteratorFlags for
// other flags.
OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator);
OSErr FSCloseIterator(FSIterator iterator);

// The next items of a flat iterator, at most maximumObjects, into the arrays given (each
// optional). noErr whenever items were answered; errFSNoMoreItems once none are left, so
// a caller that stops at the first error loses none. errFSBadIteratorFlags for a subtree.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
    Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
    FSRef* refs, HFSUniStr255* names);

// The next matches of a subtree iterator, at most maximumObjects, into the arrays given
// (each optional). The first call fixes the criteria; later calls resume where the last one
// stopped. noErr for a full batch, errFSNoMoreItems when the subtree ended during the call
// (the matches it found are answered too), userCanceledErr when the cancel flag was set
// (likewise); paramErr for criteria it does not offer or a name over 255 characters;
// errFSBadIteratorFlags for a flat iterator. containerChanged is always false.
OSStatus FSCatalogSearch(FSIterator iterator, const FSSearchParams* searchCriteria,
    ItemCount maximumObjects, ItemCount* actualObjects, Boolean* containerChanged,
    FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos, FSRef* refs);
