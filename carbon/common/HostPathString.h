#pragma once

// The host's string of a picture file's path as a record holds it: each record owns its own
// host string, so a copy asks the host for another of the same text and each is released
// when its record is freed or re-read. Records live on the main thread only, and are freed
// while the host that made their strings still runs.

#include "platform/xtkit/xtcarbon.h"

#include <QString>

namespace carbon {

class HostPathString {
public:
    HostPathString() = default;
    // Takes over a string the host handed out.
    static HostPathString take(QXStringRef string);
    ~HostPathString();
    HostPathString(const HostPathString& other);
    HostPathString& operator=(const HostPathString& other);
    HostPathString(HostPathString&& other) noexcept;
    HostPathString& operator=(HostPathString&& other) noexcept;

    QXStringRef get() const { return string_; }
    const QString& text() const { return text_; }
    explicit operator bool() const { return string_ != nullptr; }
    bool operator==(const HostPathString& other) const { return text_ == other.text_; }

private:
    void release();

    QXStringRef string_ = nullptr;
    QString text_;
};

} // namespace carbon
