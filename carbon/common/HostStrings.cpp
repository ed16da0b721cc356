/*
 * Converts text between QString, Pascal-style LocalString and host strings, and builds the
 * resource, colour and page-label lookups on those conversions. Incoming host strings pass through
 * HostStringText, which reads without taking ownership; TakeLocalString adds the release, so it
 * suits strings the host has handed over and must not be given one that is still in use. Outgoing
 * text is wrapped in HostString, which releases it at the end of the scope. Lookups that fail
 * leave an empty text or 0.
 */
#include "carbon/common/HostStrings.h"

#include "carbon/common/CarbonGlobals.h"

#include <vector>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kStringList = 25200;
constexpr std::int32_t kColorNameCapacity = 256;
constexpr std::int16_t kFirstPasteboardPage = 2001;

} // namespace

QXStringRef NewHostString(const QString& text)
{
    QXStringRef string = nullptr;
    if (Host<XTOp::stringFromUTF16>(reinterpret_cast<const std::uint16_t*>(text.utf16()),
            std::int32_t(text.size()), &string)
        != XT_NOERR)
        return nullptr;
    return string;
}

QString HostStringText(QXStringRef string, std::int32_t maxUnits)
{
    std::int32_t length = 0;
    // The first call passes no buffer and only learns the length; the second, below, fetches the
    // characters.
    if (!string || Host<XTOp::stringToUTF16>(string, nullptr, 0, &length) != XT_NOERR
        || length <= 0)
        return {};
    // More than is wanted is not asked for, whatever length the host claims.
    const std::int32_t wanted = std::min(length, maxUnits);
    // One unit more than the capacity told to the host, zero-filled, so the text is followed by a
    // 0 even at full length.
    std::vector<std::uint16_t> units(static_cast<std::size_t>(wanted) + 1);
    std::int32_t whole = 0;
    if (Host<XTOp::stringToUTF16>(string, units.data(), wanted, &whole) != XT_NOERR)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units.data()), wanted);
}

HostString::HostString(const LocalString& text)
    : string_(NewHostString(text.toQString()))
{
}

HostString::HostString(const QString& text)
    : string_(NewHostString(text))
{
}

HostString::~HostString()
{
    if (string_)
        Host<XTOp::stringRelease>(string_);
}

void GetLocalStringFromQXStringRef(QXStringRef string, LocalString& text)
{
    // Twice the bytes the text holds is more characters than it can take.
    text = LocalString::fromQString(HostStringText(string, 2 * kLocalStringCapacity));
}

void GetLocalStringFromUniCharString(
    const std::uint16_t* characters, std::int32_t length, LocalString& text)
{
    // Stays empty for null characters or a negative length, and also when the host refuses the
    // string, since a null reference reads as empty text.
    text = {};
    if (!characters || length < 0)
        return;
    const HostString string(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(characters), length));
    GetLocalStringFromQXStringRef(string.get(), text);
}

void TakeLocalString(QXStringRef string, LocalString& text)
{
    // Converted before the release, after which the reference is no longer valid; a null string
    // gives an empty text and is not released.
    GetLocalStringFromQXStringRef(string, text);
    if (string)
        Host<XTOp::stringRelease>(string);
}

bool QXStringsAreEqual(QXStringRef first, QXStringRef second)
{
    // Both strings must pass the check before they are compared, so two flagged strings are
    // unequal even if their text is the same.
    for (const QXStringRef string : { first, second }) {
        std::uint8_t flagged = 1;
        if (Host<XTOp::stringCheck>(string, &flagged) != XT_NOERR || flagged)
            return false;
    }
    std::int32_t order = 1;
    return Host<XTOp::stringCompare>(first, 0, -1, second, 0, -1, &order) == XT_NOERR && order == 0;
}

bool StringsAreEqual(const LocalString& first, const LocalString& second)
{
    // The host call sees only the raw bytes, which cannot be compared across encodings, so
    // LocalString's own comparison decides here.
    if (first.encoding != second.encoding)
        return first == second;
    std::int16_t order = 1;
    return Host<XTOp::numstrComparePascal>(first.text, second.text, &order) == XT_NOERR
        && order == 0;
}

void MyMacOnlyConvertToCStr(unsigned char* text)
{
    // Read first, because the loop's first step overwrites the length byte. The bytes 3 'a' 'b'
    // 'c' become 'a' 'b' 'c' 0: the terminator takes the slot of the last character, so no extra
    // room is needed, and an empty string becomes a lone 0.
    const unsigned char length = text[0];
    for (unsigned i = 0; i < length; ++i)
        text[i] = text[i + 1];
    text[length] = 0;
}

void MyOSTypeToString(OSType code, LocalString& text)
{
    const char characters[4] = { char(code >> 24), char(code >> 16), char(code >> 8), char(code) };
    // The explicit length is needed because the array has no terminator; 0x54455854 gives "TEXT".
    text = LocalString::fromMacRoman(std::string_view(characters, 4));
}

XTError GETSTRING(LocalString& text, std::int16_t index)
{
    QXStringRef string = nullptr;
    const XTError error = Host<XTOp::xrmGetString>(G_ResSpecRef, kStringList, index, &string);
    text = {};
    if (error == XT_NOERR)
        TakeLocalString(string, text);
    return error;
}

QString GetStringText(std::int16_t index)
{
    LocalString text;
    // The error is dropped, so a missing string and an empty one look alike to callers.
    GETSTRING(text, index);
    return text.toQString();
}

void color_getstring(std::int32_t document, std::int32_t color, std::int32_t reserved, std::int32_t,
    LocalString& text)
{
    QXStringRef name = nullptr;
    text = {};
    if (Host<XTOp::colorName>(document, color, reserved, kColorNameCapacity, &name) == XT_NOERR)
        TakeLocalString(name, text);
}

std::int16_t color_findbyname(std::int32_t document, const LocalString& name, std::int32_t reserved)
{
    const HostString string(name);
    std::int16_t color = 0;
    // A refused host string and a failed search both give 0.
    if (!string || Host<XTOp::colorFind>(document, string.get(), reserved, &color) != XT_NOERR)
        return 0;
    return color;
}

void GetPageSectionNumber(std::int32_t, std::int32_t pageKey, std::int32_t, LocalString& text)
{
    // Shifted as unsigned so that the sign bit is not dragged along. Key 0x07D10005 splits into
    // 2001 and 5, giving "†" and the label of page 5; key 0x00030000 gives the label of page 3.
    const auto page = std::int16_t(std::uint32_t(pageKey) >> 16);
    const auto second = std::int16_t(pageKey & 0xFFFF);
    const bool pasteboard = page >= kFirstPasteboardPage;
    QXStringRef label = nullptr;
    LocalString shown;
    if (Host<XTOp::pageLabelOfNumber>(pasteboard ? second : page, &label) == XT_NOERR)
        TakeLocalString(label, shown);
    // If the host has no label, a pasteboard page still shows "†" alone and an ordinary page an
    // empty text.
    text = pasteboard ? LocalString::fromQString(QStringLiteral("†") + shown.toQString()) : shown;
}

} // namespace carbon
