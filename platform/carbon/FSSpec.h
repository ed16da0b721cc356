#pragma once

// A file specification: volume reference number, parent folder id and name. Stored (in
// records and files) it is 70 bytes: the volume (i16), the folder id (i32) and the name as a
// Pascal string in a 64-byte field, little-endian. The stored name holds 63 bytes of Mac OS
// Roman; a longer name, or one Mac OS Roman cannot hold, is stored in a short form of at most
// 31 characters (the start of the name, "#" and the item's number in hexadecimal, then its
// extension when there is room), as the File Manager gave such names to older callers, and
// which its calls take back to the item. In memory the spec
// also keeps the whole name, so files whose names share their first 63 bytes stay apart;
// a spec read back from its 70 bytes knows only the stored name. Resolving a spec to a path
// is the File Manager's (platform/filemanager/FSSpecs.h).

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

inline constexpr std::size_t kStoredFSSpecSize = 70;

struct FSSpec {
    SInt16 vRefNum = 0;
    SInt32 parID = 0;
    Str63 name {};
    QString wholeName; // the item's name; empty for a spec read from its stored bytes

    // The name to find the item by: the whole name, else the stored one.
    QString itemName() const;
    // True when the stored name is the whole name, so the 70 bytes name the same item.
    bool storedNameIsWhole() const;

    bool operator==(const FSSpec&) const = default;
};

// Sets both names: the whole one, and the stored one as it or in its short form, made with
// the item's number (an inode or a catalog node id).
void SetFSSpecName(FSSpec& spec, const QString& wholeName, std::uint64_t itemNumber);

// The stored name alone, of a name as the file system holds it (UTF-8; other bytes give a
// short form).
void SetStoredName(Str63 name, std::string_view utf8Name, std::uint64_t itemNumber);

// The item number a stored name carries when it is a short form ("#" and hexadecimal digits,
// then at most an extension); nothing for any other name.
std::optional<std::uint64_t> ShortFormItemNumber(std::string_view storedName);

// The 70 stored bytes and back; a stored name longer than 63 bytes is cut to 63.
void StoreFSSpec(const FSSpec& spec, std::span<unsigned char, kStoredFSSpecSize> bytes);
FSSpec LoadFSSpec(std::span<const unsigned char, kStoredFSSpecSize> bytes);
