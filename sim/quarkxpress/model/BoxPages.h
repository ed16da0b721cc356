#pragma once

// The page numbers and label the host gives a box. A box on a page has that page's number
// twice; one on the pasteboard 2000 and the number of its spread (from 1), then the page it
// lies beside; one on a master spread 0 and 0. Its label is its page's (on the pasteboard the
// page it lies beside, on a master spread the master spread's name).

#include "sim/quarkxpress/model/Project.h"

namespace sim::quarkxpress {

inline constexpr qint16 kPasteboardPages = 2000;

struct BoxPageNumbers {
    qint16 page = 0;
    qint16 attachedPage = 0;
    bool operator==(const BoxPageNumbers&) const = default;
};

BoxPageNumbers boxPageNumbers(const Layout& layout, const Box& box);
QString boxPageLabel(const Layout& layout, const Box& box);

} // namespace sim::quarkxpress
