#pragma once

// Basic Mac types and result codes as the product code uses them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using OSErr = std::int16_t;
using OSStatus = std::int32_t;
using FourCharCode = std::uint32_t;
using OSType = FourCharCode;
using ResType = FourCharCode;
using SInt16 = std::int16_t;
using SInt32 = std::int32_t;
using SInt64 = std::int64_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using Boolean = bool;

// A QuickDraw point: v down, h across.
struct Point {
    SInt16 v = 0;
    SInt16 h = 0;
};

// File Manager, Memory Manager and Event Manager result codes.
enum : OSErr {
    noErr = 0,
    dirFulErr = -33,
    dskFulErr = -34,
    nsvErr = -35,
    ioErr = -36,
    bdNamErr = -37,
    fnOpnErr = -38,
    eofErr = -39,
    tmfoErr = -42,
    fnfErr = -43,
    wPrErr = -44,
    fLckdErr = -45,
    vLckdErr = -46,
    fBsyErr = -47,
    dupFNErr = -48,
    opWrErr = -49,
    paramErr = -50,
    rfNumErr = -51,
    permErr = -54,
    wrPermErr = -61,
    memFullErr = -108,
    nilHandleErr = -109,
    dirNFErr = -120,
    userCanceledErr = -128,
    afpAccessDenied = -5000,
    procNotFound = -600,
};

// The four characters of a code, most significant byte first ('TEXT' is 0x54455854).
constexpr FourCharCode FourCC(const char (&code)[5])
{
    return (FourCharCode(UInt8(code[0])) << 24) | (FourCharCode(UInt8(code[1])) << 16)
        | (FourCharCode(UInt8(code[2])) << 8) | FourCharCode(UInt8(code[3]));
}

// "TEXT" for 'TEXT'; bytes outside printable ASCII come out as "\xNN" escapes.
std::string FourCCToString(FourCharCode code);

// The code of a four-byte text, or nothing when the text is not exactly four bytes.
std::optional<FourCharCode> FourCCFromString(std::string_view text);
