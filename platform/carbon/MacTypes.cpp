/*
 * Converts between a four-byte code and text, with the first character in the highest byte.
 * FourCCToString escapes the backslash and bytes outside printable ASCII; FourCCFromString takes
 * exactly four bytes and does not decode such escapes.
 */
#include "platform/carbon/MacTypes.h"

#include <cstdio>

std::string FourCCToString(FourCharCode code)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((code >> shift) & 0xFF);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            // Holds the backslash, "x", two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::optional<FourCharCode> FourCCFromString(std::string_view text)
{
    if (text.size() != 4)
        return std::nullopt;
    FourCharCode code = 0;
    for (char c : text)
        code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}
