#pragma once

// The state behind the options sheet: the column pop-ups and width fields with their
// transitions, the Thumbnail columns' width, and the preference each control writes.

#include "browser/core/ColumnOptions.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

inline constexpr qint64 kNewColumnWidth = 70; // a column given an attribute again

// A column's option and width after a new option was chosen in its pop-up. Emptying a column
// makes it 0 wide and its width fixed; a column that was empty becomes 70 points wide with its
// width field enabled, whatever is chosen for it, the empty option again included; changing
// between attributes keeps the width.
struct ColumnChoice {
    qint64 option;
    qint64 width;
    bool widthFieldEnabled;

    bool operator==(const ColumnChoice&) const = default;
};
ColumnChoice ChooseColumnOption(qint64 oldOption, qint64 newOption, qint64 width);

// An empty column's width cannot be edited.
bool ColumnWidthFieldEnabled(qint64 option);

// The preferences a column's pop-up writes: its option and width.
QVariantMap ColumnChoicePreferences(qint64 column, const ColumnChoice& choice);

// A width field holds a whole number of points from 0 to 9999; anything else is refused.
std::optional<qint64> ColumnWidthFromText(const QString& text);

// A Thumbnail column is as wide as the list's row height plus 4.
qint64 ThumbnailColumnWidth(qint64 listViewRowSize);
// The widths with every Thumbnail column sized to the row height.
ListColumnWidths WidthsForThumbnailColumns(
    const ListColumnOptions& options, ListColumnWidths widths, qint64 listViewRowSize);

// The sheet's switches.
enum class OptionsSwitch {
    ShowMasterPagePictures,
    ShowDuplicateEntries,
    ShowPasteboardPictures,
    ThumbsForListView,
    ThumbsForGridView,
    ReadAdditionalTIFFInfo,
    ReadAdditionalEPSInfo,
    DisplayPictureSelections,
};
inline constexpr std::size_t kOptionsSwitchCount = 8;

// What turning a switch does after its preference is written.
enum class SwitchFollowUp {
    ReloadTable, // thumbnails in the list or the grid
    DisplaySelectedImagesWhenOn, // follow the host's selection
    DeselectAndRebuild, // a show filter: nothing selected, the list rebuilt and re-sorted
    FullReload, // what the scan reads changed
};

struct OptionsSwitchRule {
    QString key;
    // The button's new state is stored; otherwise the stored value is inverted, so the
    // context menu's items can turn the switch without a button.
    bool storesButtonState;
    SwitchFollowUp followUp;
};
OptionsSwitchRule OptionsSwitchRuleFor(OptionsSwitch control);

// The value the switch stores.
bool OptionsSwitchNewValue(OptionsSwitch control, bool buttonOn, bool storedValue);

inline const QString kDoubleClickActionKey = QStringLiteral("doubleClickAction");

// What the sheet's controls show when it opens.
struct OptionsSheetControls {
    std::array<bool, kOptionsSwitchCount> switches {}; // by OptionsSwitch
    qint64 doubleClickAction = 0;
    ListColumnOptions columnOptions {};
    ListColumnWidths columnWidths {};
    std::array<bool, kListColumnCount> widthFieldsEnabled {};
};
OptionsSheetControls OptionsSheetControlsFrom(
    const std::function<QVariant(const QString& key)>& preference);
