#pragma once

// Makes an XD dialog the host's current one for a scope and the previous one current again
// after it, as every routine that touches another dialog's items does.

#include <cstdint>

namespace carbon {

class CurrentDialog {
public:
    explicit CurrentDialog(std::int32_t dialog);
    ~CurrentDialog();
    CurrentDialog(const CurrentDialog&) = delete;
    CurrentDialog& operator=(const CurrentDialog&) = delete;

private:
    std::int32_t previous_ = 0;
};

} // namespace carbon
