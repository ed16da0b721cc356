#pragma once

// The wire form of a descriptor: its type code, its shape (the alternative of AEDesc::Value,
// texts in either form being text) and the data. Decoding trusts nothing: a known type must
// come with its own shape, counts must fit the bytes that remain, record keys must be unique,
// text must be valid UTF-8 and nesting stops at kMaxNesting. Decoded texts stay UTF-8 until
// read, but for those of small frames, which are converted as they come.

#include "platform/appleevents/AEDesc.h"
#include "platform/appleevents/WireFormat.h"

#include <QByteArray>

#include <optional>

namespace ae {

inline constexpr int kMaxNesting = 64;

void writeDesc(wire::Writer& writer, const AEDesc& desc);
// `depth` counts the descriptors around this one, itself included. On failure `desc` holds
// whatever was read.
bool readDesc(wire::Reader& reader, AEDesc& desc, int depth = 1);

QByteArray encodeDesc(const AEDesc& desc);
// Nothing unless `bytes` holds exactly one well-formed descriptor.
std::optional<AEDesc> decodeDesc(const QByteArray& bytes);

} // namespace ae
