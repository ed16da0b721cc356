#include "carbon/common/HostPathString.h"

#include "carbon/common/CarbonGlobals.h"

#include <utility>
#include <vector>

namespace carbon {

namespace {

using xtkit::XTOp;

QString textOf(QXStringRef string)
{
    std::int32_t length = 0;
    if (!string || Host<XTOp::stringToUTF16>(string, nullptr, 0, &length) != XT_NOERR
        || length <= 0)
        return {};
    std::vector<std::uint16_t> units(static_cast<std::size_t>(length));
    std::int32_t whole = 0;
    if (Host<XTOp::stringToUTF16>(string, units.data(), length, &whole) != XT_NOERR)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units.data()), length);
}

QXStringRef hostStringOf(const QString& text)
{
    QXStringRef string = nullptr;
    if (Host<XTOp::stringFromUTF16>(reinterpret_cast<const std::uint16_t*>(text.utf16()),
            std::int32_t(text.size()), &string)
        != XT_NOERR)
        return nullptr;
    return string;
}

} // namespace

HostPathString HostPathString::take(QXStringRef string)
{
    HostPathString held;
    held.string_ = string;
    held.text_ = textOf(string);
    return held;
}

HostPathString::~HostPathString()
{
    release();
}

HostPathString::HostPathString(const HostPathString& other)
    : string_(other.string_ ? hostStringOf(other.text_) : nullptr)
    , text_(other.text_)
{
}

HostPathString& HostPathString::operator=(const HostPathString& other)
{
    if (this != &other)
        *this = HostPathString(other);
    return *this;
}

HostPathString::HostPathString(HostPathString&& other) noexcept
    : string_(std::exchange(other.string_, nullptr))
    , text_(std::move(other.text_))
{
}

HostPathString& HostPathString::operator=(HostPathString&& other) noexcept
{
    if (this != &other) {
        release();
        string_ = std::exchange(other.string_, nullptr);
        text_ = std::move(other.text_);
    }
    return *this;
}

void HostPathString::release()
{
    if (string_)
        Host<XTOp::stringRelease>(std::exchange(string_, nullptr));
}

} // namespace carbon
