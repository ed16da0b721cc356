/*
 * Opens a page of a fixed table by its index.
 */
#include "carbon/v401/WebPages.h"

#include "carbon/common/Launchers.h"
#include "platform/launchservices/OpenURL.h"

#include <iterator>

namespace carbon::v401 {

namespace {

// Page 0 is the maker's site (LaunchKestrinSite).
const char* const kWebPages[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "https://www.kestrinsoftware.com/orvella/",
    "https://www.kestrinsoftware.com/orvella/Orvella401UserGuide.pdf",
};

} // namespace

void LaunchWebPageURL(std::int16_t index)
{
    // Page 0 has to be taken first, as its table entry is null. Below, a negative index is dropped
    // before the cast would make it huge, and 1 to 4 stop at their null entries.
    if (index == 0)
        LaunchKestrinSite();
    else if (index >= 0 && std::size_t(index) < std::size(kWebPages) && kWebPages[index])
        launchservices::openURL(QString::fromLatin1(kWebPages[index]));
}

} // namespace carbon::v401
