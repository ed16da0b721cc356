#pragma once

// Orvella401's web pages, opened in the user's browser.

#include <cstdint>

namespace carbon::v401 {

// Opens page 0 (the maker's site), 5 (the product's page) or 6 (the user guide's page) of the
// product's web pages; any other index opens nothing.
void LaunchWebPageURL(std::int16_t index);

} // namespace carbon::v401
