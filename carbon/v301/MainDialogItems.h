#pragma once

// The items of the version 3.01 main dialog (resource 25300) and the pop-up lists its pop-up
// buttons show, each lying under its button so that only its rows show, below the button.

#include <cstdint>

namespace carbon::v301::item {

enum : std::int16_t {
    Done = 1,
    RevealButton = 2,
    Progress = 4,
    List = 5,
    UpdateButton = 14,
    LinkButton = 15,
    About = 16,
    Grid = 17,
    CountText = 18,
    SearchLine = 21, // the search's status, where the resize leaves it
    EveryOccurrence = 22, // settings bit 2
    ListViewButton = 23,
    EditWithButton = 24,
    ThumbnailViewButton = 25,
    MasterPages = 26, // settings bit 1
    InfoPanel = 27,
    SearchName = 28,
    Find = 29,
    VolumeLabel = 30,
    Volumes = 31,
    FoundList = 32,
    SearchArrows = 37, // the search's chasing arrows; hidden at opening
    MoveButton = 38,
    SelectButton = 40,
    NameLabel = 43,
    Relink = 44,
    RevealFound = 45,
    OpenFound = 46,
    StopAfterLabel = 47,
    StopAfter = 48,
    MatchesLabel = 49,
    DoubleClickLabel = 50,
    CustomColumnLabel = 51,
    ShortcutLabel = 52,
    DoubleClick = 53,
    CustomColumn = 56,
    FunctionKey = 58,
    Shift = 59,
    Option = 60,
    Control = 61,
    Grip = 63,
    // The pop-up lists: 100 + their button.
    RevealPopUp = 102,
    UpdatePopUp = 114,
    LinkPopUp = 115,
    EditWithPopUp = 124,
    MovePopUp = 138,
    SelectPopUp = 140,
    // The custom column's pop-ups, shown at a click in it.
    FontsPopUp = 141,
    ColorsPopUp = 142,
    PrintPopUp = 143,
};

// The list's column that shows the custom column.
inline constexpr std::int16_t kCustomListColumn = 6;

} // namespace carbon::v301::item
