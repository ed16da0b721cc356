/*
 * Holds the rules of the options sheet as functions without widgets: what a chosen column option
 * does to the width, which typed widths count, and which preference a switch writes. Callers pass
 * in the current values and store the results themselves, so nothing here changes a preference.
 * OptionsSwitchRuleFor is the one table of switches; both the loading of the controls and the
 * computing of a new value go through it, which keeps them on the same key.
 */
#include "browser/options/OptionsSheetModel.h"

#include "browser/prefs/PreferenceSchema.h"

namespace {

constexpr qint64 kThumbnailColumnMargin = 4;

} // namespace

ColumnChoice ChooseColumnOption(qint64 oldOption, qint64 newOption, qint64 width)
{
    // Tested before the new option, so choosing None for a column that is already None gives 70
    // and an enabled field, not 0.
    if (oldOption == columnOption::None)
        return { newOption, kNewColumnWidth, true };
    if (newOption == columnOption::None)
        return { newOption, 0, false };
    return { newOption, width, ColumnWidthFieldEnabled(newOption) };
}

bool ColumnWidthFieldEnabled(qint64 option)
{
    return option != columnOption::None;
}

QVariantMap ColumnChoicePreferences(qint64 column, const ColumnChoice& choice)
{
    return {
        { OptionsColumnKey(column), QVariant(choice.option) },
        { WidthColumnKey(column), QVariant(choice.width) },
    };
}

std::optional<qint64> ColumnWidthFromText(const QString& text)
{
    bool ok = false;
    // Spaces around the number are accepted, so " 85 " gives 85, while an empty text, "12.5" or a
    // number too large for 64 bits leaves ok false.
    const qint64 width = text.trimmed().toLongLong(&ok);
    if (!ok || width < preferenceRanges::columnWidth.minimum
        || width > preferenceRanges::columnWidth.maximum)
        return std::nullopt;
    return width;
}

qint64 ThumbnailColumnWidth(qint64 listViewRowSize)
{
    return listViewRowSize + kThumbnailColumnMargin;
}

ListColumnWidths WidthsForThumbnailColumns(
    const ListColumnOptions& options, ListColumnWidths widths, qint64 listViewRowSize)
{
    // Options and widths are matched by position, and widths is a copy, so the caller's array
    // stays as it was.
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (options[column] == columnOption::Thumbnail)
            widths[column] = ThumbnailColumnWidth(listViewRowSize);
    }
    return widths;
}

OptionsSwitchRule OptionsSwitchRuleFor(OptionsSwitch control)
{
    switch (control) {
    case OptionsSwitch::ShowMasterPagePictures:
        return { QStringLiteral("showMasterPagePictures"), false,
            SwitchFollowUp::DeselectAndRebuild };
    case OptionsSwitch::ShowDuplicateEntries:
        return { QStringLiteral("showDuplicateEntries"), false,
            SwitchFollowUp::DeselectAndRebuild };
    case OptionsSwitch::ShowPasteboardPictures:
        return { QStringLiteral("showPasteboardPictures"), false,
            SwitchFollowUp::DeselectAndRebuild };
    case OptionsSwitch::ThumbsForListView:
        return { QStringLiteral("thumbsForListView"), true, SwitchFollowUp::ReloadTable };
    case OptionsSwitch::ThumbsForGridView:
        return { QStringLiteral("thumbsForGridView"), true, SwitchFollowUp::ReloadTable };
    case OptionsSwitch::ReadAdditionalTIFFInfo:
        return { QStringLiteral("readAdditionalTIFFInfo"), false, SwitchFollowUp::FullReload };
    case OptionsSwitch::ReadAdditionalEPSInfo:
        return { QStringLiteral("readAdditionalEPSInfo"), false, SwitchFollowUp::FullReload };
    case OptionsSwitch::DisplayPictureSelections:
        return { QStringLiteral("displayPictureSelections"), true,
            SwitchFollowUp::DisplaySelectedImagesWhenOn };
    }
    // Reached only by a value that is no enumerator; the rule then has an empty key, inverts, and
    // asks for ReloadTable.
    return {};
}

bool OptionsSwitchNewValue(OptionsSwitch control, bool buttonOn, bool storedValue)
{
    // With a button that is on and a stored true, ThumbsForListView gives true, but
    // ShowDuplicateEntries gives false.
    return OptionsSwitchRuleFor(control).storesButtonState ? buttonOn : !storedValue;
}

OptionsSheetControls OptionsSheetControlsFrom(
    const std::function<QVariant(const QString& key)>& preference)
{
    OptionsSheetControls controls;
    // A preference that comes back as an invalid QVariant reads as false here and as 0 for the
    // numbers below.
    for (std::size_t i = 0; i < kOptionsSwitchCount; ++i)
        controls.switches[i] = preference(OptionsSwitchRuleFor(OptionsSwitch(i)).key).toBool();
    controls.doubleClickAction = preference(kDoubleClickActionKey).toLongLong();
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        const std::size_t c = std::size_t(column);
        controls.columnOptions[c] = preference(OptionsColumnKey(column)).toLongLong();
        controls.columnWidths[c] = preference(WidthColumnKey(column)).toLongLong();
        controls.widthFieldsEnabled[c] = ColumnWidthFieldEnabled(controls.columnOptions[c]);
    }
    return controls;
}
