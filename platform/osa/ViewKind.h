#pragma once

// The kinds of view a window holds.

#include <cstdint>

namespace osa {

enum class ViewKind : std::uint8_t {
    Window,
    Box,
    TextField,
    Button,
    PopUpButton,
    ProgressIndicator,
    ImageView,
    ScrollView,
    TableView,
};

} // namespace osa
