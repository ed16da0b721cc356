#pragma once

// The texts a picture record shows in the picture table and the information panel, one per
// attribute code, as Mac OS Roman Pascal strings; numbers in the user's locale. A cell whose
// state says its value cannot be shown gives the state's text: " – " not applicable, " ? "
// unknown, "Unknown" not yet read or unreadable.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"
#include "scriptapp/engine/picinfo.h"

#include <array>

namespace scriptapp {

// Attribute codes.
enum : SInt16 {
    kAttributePage = 0,
    kAttributeName = 1,
    kAttributeSize = 2,
    kAttributeFormat = 3,
    kAttributeColorSpace = 4,
    kAttributeResolution = 5,
    kAttributeEffectiveResolution = 6,
    kAttributeApplication = 7,
    kAttributeModified = 8,
    kAttributeDimensions = 9,
    kAttributeAngle = 10,
    kAttributeScaling = 11,
    kAttributePrintStatus = 12,
    kAttributeEPSFonts = 13,
    kAttributeEPSColors = 14,
    kAttributeColorProfile = 15,
    kAttributeFullPath = 16,
    kAttributeStatus = 17,
};

// The attribute's text; any other code gives an empty text.
void GetPictureAttributeString(SInt16 attribute, const picinfo& record, StringPtr text);

// The options of the table's custom column: its title and the attribute it shows.
struct CustomColumnOption {
    const char* title;
    SInt16 attribute;
};
inline constexpr SInt32 kCustomColumnOptionCount = 11;
inline constexpr std::array<CustomColumnOption, kCustomColumnOptionCount> kCustomColumnOptions { {
    { "Dimensions", kAttributeDimensions },
    { "Modified", kAttributeModified },
    { "Print Status", kAttributePrintStatus },
    { "Creator", kAttributeApplication },
    { "EPS Fonts", kAttributeEPSFonts },
    { "EPS Colors", kAttributeEPSColors },
    { "Eff. Resolution", kAttributeEffectiveResolution },
    { "Scaling", kAttributeScaling },
    { "Angle", kAttributeAngle },
    { "Color Profile", kAttributeColorProfile },
    { "Full Path", kAttributeFullPath },
} };
bool IsCustomColumnOption(SInt32 option);

} // namespace scriptapp
