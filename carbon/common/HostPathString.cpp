/*
 * Keeps a host string together with a QString copy of its text, so reading and comparing need no
 * host call. Copies make a new host string, while moves hand over the existing one and leave the
 * source with null, so no string is released twice.
 */
#include "carbon/common/HostPathString.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"

#include <utility>

namespace carbon {

using xtkit::XTOp;

HostPathString HostPathString::take(QXStringRef string)
{
    HostPathString held;
    held.string_ = string;
    held.text_ = HostStringText(string);
    return held;
}

HostPathString::~HostPathString()
{
    release();
}

// If the host refuses the new string, the copy still has the text but tests false.
HostPathString::HostPathString(const HostPathString& other)
    : string_(other.string_ ? NewHostString(other.text_) : nullptr)
    , text_(other.text_)
{
}

HostPathString& HostPathString::operator=(const HostPathString& other)
{
    // The temporary copy is moved in, and that move assignment releases the old string.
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
