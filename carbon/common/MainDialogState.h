#pragma once

// The main dialog's items and its process-wide state, shared by its procedure, its actions,
// its views and its panel area.

#include "carbon/common/DialogRecords.h"
#include "carbon/common/PreferenceLayout.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

namespace mainItem {
enum : std::int16_t {
    Done = 1,
    Progress = 4,
    List = 5,
    OptionsButton = 14,
    LinkButton = 15,
    RenameButton = 16,
    Grid = 17,
    ListViewButton = 25,
    OpenWithButton = 26,
    ThumbnailViewButton = 27,
    InfoPanel = 28,
    Logo = 39,
    SelectButton = 40,
    Grip = 63,
    SearchButton = 70,
    RowSizeSlider = 106,
    RefreshButton = 107,
    PanelArea = 200,
    CountText = 206,
    BottomBar = 207,
};
} // namespace mainItem

// The select pop-up list the dialog makes (an item id of its own).
inline constexpr std::int16_t kSelectPopUp = 41;

// Settings bits of the image.
inline constexpr int kListViewBit = 0;
inline constexpr int kFirstPanelBit = 3; // bits 3 to 7: panels 0 to 4 open
inline constexpr int kPanelCount = 5;
inline constexpr int kOptionsPanel = 4;

extern XTWindowRef g_dlgwptr;
extern std::uint8_t g_selectionchanged; // the selection or the rows changed since the last tick
extern std::int32_t g_timercounter; // ticks since the dialog opened or the files were re-checked
extern std::uint8_t ginitfinish;
extern std::uint8_t gInitialDialogRedraw;
extern std::uint8_t G_STOPRESIZING;
extern std::uint8_t G_USERACTIONONCOLUMNWIDTHFIELD;
extern std::int16_t G_sortedCol;
extern std::int16_t G_sortOrder;
extern std::uint8_t G_SHOWINDOCUMENT_ON;
extern std::uint8_t G_REVEALINFINDER_ON;
extern std::uint8_t G_OPENWITHCREATORENABLED;
extern std::uint8_t G_UPDATESELECTED_ON;

// The version's records.
DialogRecords& Records();

// The settings image's fields (its bits: SettingsBits.h).
std::int64_t Setting(PrefItem item, std::size_t element = 0);
void SetSetting(PrefItem item, std::int64_t value, std::size_t element = 0);

// The view shown: true for the list, false for the thumbnail grid.
bool InListView();
std::int16_t VisibleListItem();

} // namespace carbon
