#pragma once

// An embedded ICC profile opened with Little CMS, closed when the handle goes.

#include <QByteArray>

#include <memory>

namespace spotlight {

struct ICCProfileCloser {
    void operator()(void* profile) const;
};

using ICCProfileHandle = std::unique_ptr<void, ICCProfileCloser>;

// Null for no bytes or bytes that are no profile.
ICCProfileHandle openICCProfile(const QByteArray& profile);

} // namespace spotlight
