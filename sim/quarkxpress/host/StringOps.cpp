// Host strings and Pascal strings.
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"

#include <cstring>

namespace sim::quarkxpress {

namespace {

XTError stringRelease(QXStringRef string)
{
    return HostCall(HostOp::stringRelease, string).serve([&](QuarkXPressHost& host) {
        return host.handles().strings.release(string) ? XT_NOERR : kParamErr;
    });
}

XTError stringIsEmpty(QXStringRef string, std::uint8_t* empty)
{
    // The lookup yields the text or nullptr, and an unknown reference becomes kParamErr instead of
    // counting as empty.
    return serveFound(
        HostCall(HostOp::stringIsEmpty, string), kParamErr,
        [&](QuarkXPressHost& host) { return host.handles().strings.find(string); },
        [](QuarkXPressHost&, const QString& text) { return text.isEmpty(); }, empty);
}

XTError stringFromUTF16(const std::uint16_t* characters, std::int32_t length, QXStringRef* string)
{
    // Checked before the text is built, because fromUtf16 takes a negative length as a request to
    // read up to a terminator. A null pointer with length 0 is valid and makes an empty string;
    // bad arguments pass an empty text to the call and are refused inside it.
    const bool valid = length >= 0 && (characters || length == 0);
    const QString text = valid
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(characters), length)
        : QString();
    return HostCall(HostOp::stringFromUTF16, text, length)
        .serve(
            [&](QuarkXPressHost& host) {
                if (!valid)
                    return kParamErr;
                *string = host.handles().strings.make(text);
                return XT_NOERR;
            },
            string);
}

XTError stringToUTF16(
    QXStringRef string, std::uint16_t* buffer, std::int32_t capacity, std::int32_t* length)
{
    return HostCall(HostOp::stringToUTF16, string, capacity)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* text = host.handles().strings.find(string);
                if (!text || capacity < 0 || (!buffer && capacity > 0))
                    return kParamErr;
                // Copies what fits, counted in UTF-16 units and without a terminator, but answers
                // the full length: 10 units into a capacity of 4 copies 4 and answers 10. A null
                // buffer with capacity 0 therefore just asks for the length. A cut may fall inside
                // a surrogate pair.
                const qsizetype copied = std::min<qsizetype>(text->size(), capacity);
                if (copied > 0)
                    std::memcpy(buffer, text->utf16(), std::size_t(copied) * sizeof(char16_t));
                *length = std::int32_t(text->size());
                return XT_NOERR;
            },
            length);
}

XTError stringFromPascal(const unsigned char* pascal, QXStringRef* string)
{
    return HostCall(HostOp::stringFromPascal, pascal)
        .serve(
            [&](QuarkXPressHost& host) {
                if (!pascal)
                    return kParamErr;
                *string = host.handles().strings.make(PascalToQString(pascal));
                return XT_NOERR;
            },
            string);
}

XTError numstrCopyPascal(
    const unsigned char* source, unsigned char* destination, std::int32_t capacity)
{
    return HostCall(HostOp::numstrCopyPascal, source, capacity).serve([&](QuarkXPressHost&) {
        // The capacity must hold the length byte too: a string of 3 characters needs 4, and a
        // capacity of 3 is refused with nothing written.
        if (!source || !destination || capacity < source[0] + 1)
            return kParamErr;
        // The two buffers may overlap, which memmove allows and memcpy does not.
        std::memmove(destination, source, std::size_t(source[0]) + 1);
        return XT_NOERR;
    });
}

} // namespace

void addStringOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, stringRelease);
    SIM_QXP_SLOT(tables, stringIsEmpty);
    SIM_QXP_SLOT(tables, stringFromUTF16);
    SIM_QXP_SLOT(tables, stringToUTF16);
    SIM_QXP_SLOT(tables, stringFromPascal);
    SIM_QXP_SLOT(tables, numstrCopyPascal);
}

} // namespace sim::quarkxpress
