/*
 * Reads and writes the fields of the preference image in place, at fixed byte offsets. Integers go
 * through Qt's little-endian helpers, which accept any address, so a field needs no alignment and
 * its bytes are the same on every host. Offsets and slots must lie inside the arrays.
 */
#include "scriptapp/engine/SettingsImage.h"

#include <QtEndian>

namespace scriptapp {

std::span<unsigned char, kStoredFileSpecSize> SettingsImage::openWithApplication(int slot)
{
    return std::span<unsigned char, kStoredFileSpecSize>(
        bytes.data() + 60 + std::size_t(slot) * kStoredFileSpecSize, kStoredFileSpecSize);
}

std::span<unsigned char, kVolumeEntrySize> SettingsImage::volumeEntry(int slot)
{
    // Slots run from 0 to 32: 3638 + 33 * 258 = 12152, where the volume choice begins.
    return std::span<unsigned char, kVolumeEntrySize>(
        bytes.data() + 3638 + std::size_t(slot) * kVolumeEntrySize, kVolumeEntrySize);
}

SInt32 SettingsImage::i32(std::size_t offset) const
{
    return qFromLittleEndian<SInt32>(bytes.data() + offset);
}

void SettingsImage::setI32(std::size_t offset, SInt32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

SInt16 SettingsImage::i16(std::size_t offset) const
{
    return qFromLittleEndian<SInt16>(bytes.data() + offset);
}

void SettingsImage::setI16(std::size_t offset, SInt16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void UserPrefsImage::setAllowsRenaming(bool allowed)
{
    // Replaces bit 0 alone; the other seven bits keep their value.
    head[0] = allowed ? (head[0] | 0x01) : (head[0] & ~0x01);
}

SInt32 UserPrefsImage::tailI32(std::size_t offset) const
{
    return qFromLittleEndian<SInt32>(tail.data() + offset);
}

void UserPrefsImage::setTailI32(std::size_t offset, SInt32 value)
{
    qToLittleEndian(value, tail.data() + offset);
}

} // namespace scriptapp
