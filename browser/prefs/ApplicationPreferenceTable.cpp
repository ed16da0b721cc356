// The application's preference keys in the order they are merged, with their defaults.

#include "browser/prefs/PreferenceSchema.h"

namespace {

// The value is a qint64 so that the QVariant has the very type conformingValue returns for integer
// keys; the schema's constructor compares type ids and would throw for a default held as an int.
// Without a range a stored whole number that fits qint64 is taken unchanged.
PreferenceKey integer(const QString& key, qint64 value, std::optional<IntegerRange> range = {})
{
    return { key, PreferenceType::Integer, QVariant(value), range };
}

// The range stays empty here and in the real and string helpers, because conformingValue looks at
// it in its Integer branch alone.
PreferenceKey boolean(const QString& key, bool value)
{
    return { key, PreferenceType::Boolean, QVariant(value), {} };
}

PreferenceKey real(const QString& key, double value)
{
    return { key, PreferenceType::Real, QVariant(value), {} };
}

// Without a value the default is a null QString, yet its QVariant is valid and of type QString, so
// it passes the schema's type check and the key still appears in the loaded dictionary.
PreferenceKey string(const QString& key, const QString& value = {})
{
    return { key, PreferenceType::String, QVariant(value), {} };
}

// Column options 15 Page, 22 Thumbnail, 12 Name, 20 Size, 10 Format, 13 Model, 18 Resolution,
// 4 Application, 21 Status, 6 Eff Resolution, 11 Layer, 19 Scaling, 23 Volume, 9 Folder.
constexpr qint64 kColumnOptions[14] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
// Runs parallel to kColumnOptions: the third column shows option 12 and is 150 wide. Both arrays
// need 14 values, as the loops below index them up to 13 and a shorter initialiser would fill up
// with zeros, which both ranges accept.
constexpr qint64 kColumnWidths[14] = { 50, 36, 150, 50, 65, 50, 60, 110, 80, 60, 60, 70, 60, 80 };

// Joins three runs of keys: 65 written out, 28 generated for the 14 columns, and 33 more written
// out, 126 in all. A name that occurs twice, or a default outside its range, compiles but makes
// the PreferenceSchema constructor throw when application() is first called.
std::vector<PreferenceKey> applicationKeys()
{
    using namespace preferenceRanges;
    // In the row size entries the quoted word is the key and the unquoted one the range from
    // preferenceRanges, reachable through the using-directive. A range changes what loading does:
    // a stored gridViewRowSize of 0 becomes 120, while currentPanel, which has none, keeps a
    // stored 7.
    std::vector<PreferenceKey> keys {
        integer("viewType", 0),
        boolean("showMasterPagePictures", true),
        boolean("showDuplicateEntries", true),
        boolean("openWithOn", false),
        boolean("searchOn", false),
        boolean("linkOn", false),
        boolean("renameOn", false),
        boolean("optionsOn", false),
        boolean("allowRenaming", false),
        boolean("showPasteboardPictures", true),
        boolean("readAdditionalTIFFInfo", true),
        boolean("readAdditionalEPSInfo", true),
        integer("doubleClickAction", 0),
        integer("dimensionsUnits", 1),
        integer("postAppCount", 0),
        integer("openWithType", 0),
        integer("openWithOtherSelectedRow", 0),
        integer("currentPanel", 0),
        boolean("openWithIsDefaultPreferences", true),
        boolean("updateReplaceAll", true),
        integer("linkRelinkAction", 0),
        boolean("linkRetainAttributes", true),
        boolean("linkReplaceAll", true),
        string("replaceFilePath"),
        boolean("replaceFileChosen", false),
        string("linkDestFolderPath"),
        boolean("linkDestFolderChosen", false),
        integer("linkSwapFolderOption", 1),
        string("linkSwapCustomFileExtension", ".xyz"),
        boolean("renameConditionalRename", false),
        boolean("renameCaseSensitive", false),
        boolean("renameSerialReset", false),
        boolean("renameRemoveDocumentExtension", true),
        boolean("renameLeadingZeros", true),
        integer("renameIfConditional1Type", 0),
        integer("renameIfConditional2Type", 0),
        integer("renameThenType", 1),
        string("renameConditionalPhraseString"),
        integer("renameLeadingZerosDigits", 3),
        integer("renameSerialFormat", 0),
        integer("renameSerialStart1", 1),
        integer("renameSerialStep1", 1),
        string("renameCustomString1"),
        integer("renameSerialStart2", 1),
        integer("renameSerialStep2", 1),
        string("renameCustomString2", "_"),
        integer("renameSerialStart3", 1),
        integer("renameSerialStep3", 1),
        string("renameCustomString3"),
        integer("renameSerialStart4", 1),
        integer("renameSerialStep4", 1),
        string("renameCustomString4"),
        integer("renameSerialStart5", 1),
        integer("renameSerialStep5", 1),
        string("renameCustomString5"),
        integer("renameNewNameType1", 2),
        integer("renameNewNameType2", 14),
        integer("renameNewNameType3", 12),
        integer("renameNewNameType4", 8),
        integer("renameNewNameType5", 0),
        integer("renameSortingType", 1),
        integer("listViewRowSize", 32, listViewRowSize),
        integer("gridViewRowSize", 240, gridViewRowSize),
        boolean("thumbsForListView", false),
        boolean("thumbsForGridView", true),
    };
    // The key names count from 1 and the array from 0, so optionsColumn3 takes kColumnOptions[2],
    // which is 12.
    for (int n = 1; n <= 14; ++n)
        keys.push_back(
            integer(QStringLiteral("optionsColumn%1").arg(n), kColumnOptions[n - 1], columnOption));
    // A second loop, so that the 14 option keys stand together before the 14 width keys;
    // widthColumn14 ends the run with 80.
    for (int n = 1; n <= 14; ++n)
        keys.push_back(
            integer(QStringLiteral("widthColumn%1").arg(n), kColumnWidths[n - 1], columnWidth));
    // Kept apart so that the generated column keys fall in the middle of the table. sortColumn is
    // a position from 0 to 13 and sortAttribute a column option from 0 to 23; their defaults
    // agree, since position 0 holds option 15.
    const std::vector<PreferenceKey> rest {
        integer("sortColumn", 0, columnIndex),
        integer("sortAttribute", 15, columnOption),
        integer("sortOrder", 1),
        integer("volumeCount", 0),
        integer("selectedVolumeRow", 2),
        integer("totalMatches", 0),
        boolean("searchReplaceAll", true),
        string("searchFolderPath"),
        boolean("searchFolderChosen", false),
        integer("stopSearchCountPopUpRow", 4),
        integer("maxMatches", 20),
        integer("otherMissingImagesSearchType", 1),
        boolean("otherMissingImagesSearchSubfolders", true),
        real("windowWidth", 1098.0),
        real("windowHeight", 791.0),
        integer("exportFormat", 0),
        string("exportFileName", "Untitled.rtf"),
        integer("exportPageSize", 0),
        boolean("exportPortrait", true),
        boolean("displayPictureSelections", true),
        integer("searchModeType", 0),
        boolean("searchMatchFileAndFolder", false),
        boolean("searchIgnoreFileExtensions", false),
        boolean("openWithOpenExportedFile", true),
        boolean("relinkShowAllFiles", false),
        integer("relinkBatchActionType", 0),
        boolean("relinkIncludeSubfolders", false),
        boolean("relinkIgnoreFileExtensions", false),
        boolean("showTools", false),
        boolean("leftPanelShowGeneralInfo", true),
        boolean("leftPanelShowDefaultApp", true),
        boolean("leftPanelShowEPSInfo", true),
        boolean("leftPanelShowMetadata", true),
    };
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

} // namespace

// These are the last 13 entries of the table. Each name must match a key there exactly, since
// withoutKeys throws for one it cannot find; a key renamed in the table has to be renamed here
// too.
const QStringList& applicationOnlyPreferenceKeys()
{
    static const QStringList keys { "searchModeType", "searchMatchFileAndFolder",
        "searchIgnoreFileExtensions", "openWithOpenExportedFile", "relinkShowAllFiles",
        "relinkBatchActionType", "relinkIncludeSubfolders", "relinkIgnoreFileExtensions",
        "showTools", "leftPanelShowGeneralInfo", "leftPanelShowDefaultApp", "leftPanelShowEPSInfo",
        "leftPanelShowMetadata" };
    return keys;
}

const PreferenceSchema& PreferenceSchema::application()
{
    // Built on the first call, which lets other static objects use the schema during their own
    // initialisation. The constructor's checks run at that moment, and later calls return the same
    // object.
    static const PreferenceSchema schema(applicationKeys());
    return schema;
}
