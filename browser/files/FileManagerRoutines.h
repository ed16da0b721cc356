#pragma once

// The small File Manager routines of the older searches and same-folder checks, over file
// specifications, references and Pascal strings: whether a file is a picture, a spec's path
// and kind, whether a spec names a folder, a file of a folder by name, a volume's way of
// being searched, and Pascal-string copies bounded by the field they fill.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/VolumeParms.h"

#include <QString>

#include <cstddef>
#include <string_view>

// True when the file's type conforms to one of "public.image", "com.adobe.pdf",
// "com.adobe.postscript", "com.adobe.photoshop-image", "com.adobe.encapsulated-postscript",
// "com.adobe.illustrator.ai-image" (in this order), or when its type cannot be read.
bool FileIsPicture(const FSRef& file);

// The POSIX path of the item; empty when the spec names nothing.
QString CopyPOSIXPathStringFromFileSpec(FSSpec spec);

// The item's Spotlight kind, else the description of its type; "Unknown" when the spec names
// nothing or the type has no description.
QString CopyFileKindForFSSpec(FSSpec spec);

// True for a volume (parent id 1, asked of nobody), a folder, and an item whose catalog
// information cannot be read; false for a file.
bool FSpIsFolder(const FSSpec& spec);

// The file of that name in the folder: its spec (the volume given, the item's folder, the
// name) and noErr; fnfErr with the spec filled when the name is a folder's; the catalog's
// error, the spec left alone, when there is no item.
OSErr FindFileInFolder(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, FSSpec* spec);

// How a volume is searched: by its catalog, or by walking its folders.
enum VolumeSearchType : short {
    kCatalogSearch = 0,
    kFolderWalk = 2,
};

// From the volume's parameters: the catalog search when they cannot be read or say the
// volume offers it (version 3 and above), the walk when they are older or say it does not.
VolumeSearchType VolumeSearchTypeOf(OSErr parmsStatus, const GetVolParmsInfoBuffer& parms);
VolumeSearchType GetVolumeSearchType(SInt16 vRefNum);

// Pascal strings: length byte, then that many bytes. Each copy is bounded by the field it
// fills (Str63: 63 bytes, Str255: 255), whatever the source's length byte says.
void PascalCopy(unsigned char* destination, std::size_t capacity, ConstStr255Param source);
// Appends as many of the source's bytes as keep the destination within its capacity; the
// new length (the old one when nothing fits).
unsigned char PascalConcat(
    unsigned char* destination, std::size_t capacity, ConstStr255Param source);

template <std::size_t N> void pstrcpy(unsigned char (&destination)[N], ConstStr255Param source)
{
    static_assert(N >= 1 && N <= 256);
    PascalCopy(destination, N - 1, source);
}

template <std::size_t N>
unsigned char pstrconcat(unsigned char (&destination)[N], ConstStr255Param source)
{
    static_assert(N >= 1 && N <= 256);
    return PascalConcat(destination, N - 1, source);
}
