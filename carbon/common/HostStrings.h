#pragma once

// Texts between the XTension's Pascal strings and the host's strings. A host string is made
// for each call from the text as it reads (its encoding honoured) and released before the
// call returns; one coming back is converted — Mac OS Roman when every character has a byte
// there, else UTF-8, cut to 254 bytes between characters — and released.

#include "platform/carbon/LocalString.h"
#include "platform/carbon/MacTypes.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>

namespace carbon {

// A host string held for one call; none when the host refused to make it.
class HostString {
public:
    explicit HostString(const LocalString& text);
    explicit HostString(const QString& text);
    ~HostString();
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    QXStringRef get() const { return string_; }
    explicit operator bool() const { return string_ != nullptr; }

private:
    QXStringRef string_ = nullptr;
};

// A new host string of the text, which the caller releases; none when the host refused.
QXStringRef NewHostString(const QString& text);
// The text of a host string (which the caller still owns), at most maxUnits UTF-16 units of
// it; empty without one.
QString HostStringText(QXStringRef string, std::int32_t maxUnits = 32767);
// The same as a Pascal string.
void GetLocalStringFromQXStringRef(QXStringRef string, LocalString& text);
// The same from UTF-16 characters, through a host string.
void GetLocalStringFromUniCharString(
    const std::uint16_t* characters, std::int32_t length, LocalString& text);
// Takes a host string the host handed over: its text, the string released.
void TakeLocalString(QXStringRef string, LocalString& text);

// Both strings valid and unflagged, and equal over their whole lengths.
bool QXStringsAreEqual(QXStringRef first, QXStringRef second);
// The host's comparison of two Pascal strings; texts of two encodings compare as text.
bool StringsAreEqual(const LocalString& first, const LocalString& second);

// The Pascal string becomes a NUL-terminated string in its own bytes.
void MyMacOnlyConvertToCStr(unsigned char* text);
// Four characters, the first from the code's high byte.
void MyOSTypeToString(OSType code, LocalString& text);

// String index (from 1) of the string list 25200; empty when it is missing. The host's error.
XTError GETSTRING(LocalString& text, std::int16_t index);
// That string's text.
QString GetStringText(std::int16_t index);

// The host colour group's name of a colour (at most 256 characters), and the colour of a name.
void color_getstring(std::int32_t document, std::int32_t color, std::int32_t reserved,
    std::int32_t notRead, LocalString& text);
std::int16_t color_findbyname(
    std::int32_t document, const LocalString& name, std::int32_t reserved);

// The page a page key names: its high 16 bits a page, its low 16 bits a second one; a high
// part of 2001 or more (the pasteboard) gives "†" and the second page's label.
void GetPageSectionNumber(
    std::int32_t notRead, std::int32_t pageKey, std::int32_t notRead2, LocalString& text);

} // namespace carbon
