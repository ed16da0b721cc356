/*
 * Fills or empties the information panel by building AppleScript texts and running them.
 * DisplaySelectedRowInLeftPlacard asks what kind of selection there is: none or several leads to
 * the emptying script, one picture to the filling script and, if it has a path, to a second script
 * for the path pop-up. The builders only return text; running it is left to
 * DisplaySelectedRowInLeftPlacard. Filling and emptying walk the same field table, so a field
 * added there is handled by both.
 */
#include "scriptapp/window/InformationPanel.h"

#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <QStringList>

namespace scriptapp {
namespace {

const ScriptScope kPanel { kMainWindow, kPlacard };
const QString kNameEdit = QStringLiteral("LEFTPLACARD_NAMEEDIT");
const QString kNameNotEditable = QStringLiteral("LEFTPLACARD_NAMENOTEDITABLE");
const QString kSuppressPopUp = QStringLiteral("LEFTPLACARD_SUPPRESSPOPUP");
const QString kDimensionsPopUp = QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP");
const QString kFontsPopUp = QStringLiteral("LEFTPLACARD_FONTSPOPUP");
const QString kColorsPopUp = QStringLiteral("LEFTPLACARD_COLORSPOPUP");
const QString kSelectionLabel = QStringLiteral("LEFTPLACARD_SELECTIONLABEL");

// The Pascal strings are taken as Mac Roman and become Unicode here, before they go into a script.
QString text(ConstStringPtr pascal)
{
    return MacRomanToQString(PascalBytes(pascal));
}

QString attribute(SInt16 code, const picinfo& record)
{
    Str255 value;
    GetPictureAttributeString(code, record, value);
    return text(value);
}

// The fields after the name fields, in the order they are filled, with their values.
struct Field {
    const char* name;
    // A plain function pointer: it takes an instance of the templates below or a lambda without
    // captures.
    QString (*value)(const picinfo&);
};
// Binds the attribute code at compile time, so that each code gets its own function of the type
// Field::value needs.
template <SInt16 code> QString attributeOf(const picinfo& r)
{
    return attribute(code, r);
}
// The counterpart for cells whose stored text is shown as it is, without going through
// GetPictureAttributeString.
template <int cell> QString cellTextOf(const picinfo& r)
{
    return text(r.cells[cell].text);
}
// SingleSelectionPanelScript compares the names of the fonts and colors fields with its own
// literals. Renaming one here alone would leave the matching pop-up's enabled state unset when the
// panel is filled.
const Field kFields[] = {
    { "LEFTPLACARD_PAGE", attributeOf<kAttributePage> },
    { "LEFTPLACARD_SIZE", attributeOf<kAttributeSize> },
    { "LEFTPLACARD_DIMENSIONS", attributeOf<kAttributeDimensions> },
    { "LEFTPLACARD_ANGLE", attributeOf<kAttributeAngle> },
    { "LEFTPLACARD_SCALING", attributeOf<kAttributeScaling> },
    { "LEFTPLACARD_DATEMODIFIED", attributeOf<kAttributeModified> },
    { "LEFTPLACARD_FORMAT", attributeOf<kAttributeFormat> },
    { "LEFTPLACARD_MODEL", attributeOf<kAttributeColorSpace> },
    { "LEFTPLACARD_RESOLUTION", attributeOf<kAttributeResolution> },
    { "LEFTPLACARD_EFFRESOLUTION", attributeOf<kAttributeEffectiveResolution> },
    { "LEFTPLACARD_CREATOR", attributeOf<kAttributeApplication> },
    { "LEFTPLACARD_SUPPRESS",
        [](const picinfo& r) {
            // A nonzero print cell means that printing is suppressed, so 0 reads "Print".
            return r.cells[kCellPrint].value != 0 ? QStringLiteral("Suppress Printout")
                                                  : QStringLiteral("Print");
        } },
    { "LEFTPLACARD_FONTS", attributeOf<kAttributeEPSFonts> },
    { "LEFTPLACARD_COLORS", attributeOf<kAttributeEPSColors> },
    { "LEFTPLACARD_STATUS", attributeOf<kAttributeStatus> },
    { "LEFTPLACARD_COLORPROFILE", cellTextOf<kCellColorProfile> },
    { "LEFTPLACARD_FINDERCOMMENTS", cellTextOf<kCellFinderComment> },
    { "LEFTPLACARD_DEVICEMAKE", cellTextOf<kCellCameraModel> },
    { "LEFTPLACARD_FOCAL", cellTextOf<kCellFocalLength> },
    { "LEFTPLACARD_ISOSPEED", cellTextOf<kCellISOSpeed> },
    { "LEFTPLACARD_EXPOSURE", cellTextOf<kCellExposure> },
};

void contents(ScriptText& s, const QString& field, const QString& value)
{
    s.line("set contents of text field ", Quoted(field), " to ", Quoted(value));
}
void enabled(ScriptText& s, const QString& control, bool on)
{
    s.line("set enabled of control ", Quoted(control), " to ", on);
}
void visible(ScriptText& s, const QString& control, bool on)
{
    s.line("set visible of control ", Quoted(control), " to ", on);
}
void emptyMenu(ScriptText& s, const QString& popUp)
{
    s.line("delete every menu item of menu of popup button ", Quoted(popUp));
}
// The field scripts end with the panel redrawn.
void closeFieldScript(ScriptText& s)
{
    // The first "end tell" leaves the box, so "update" goes to the window, whose block the second
    // one closes. This stands in for closeScope in a script opened with kPanel.
    s.line("end tell");
    s.line("update");
    s.line("end tell");
}

bool linksAFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value == 1;
}
SInt32 statusOf(const picinfo& record)
{
    return SInt32(record.cells[kCellStatus].value);
}

} // namespace

QString SingleSelectionPanelScript(const picinfo& record, bool renamingAllowed)
{
    ScriptText s;
    s.openScope(kPanel);
    visible(s, kSelectionLabel, false);
    // Brings back what EmptyPanelScript disables, except for the fonts and colors pop-ups, which
    // follow the record's own cells further down. The edit field may be disabled again just below.
    for (const QString& control :
        { kNameEdit, kPathPopUp, kAllowRenamingButton, kSuppressPopUp, kDimensionsPopUp })
        enabled(s, control, true);
    // One of the two name fields is shown and the other hidden. With renaming allowed the edit
    // field is shown even when it cannot be used, which is the case for a missing file or a
    // picture that links none.
    if (renamingAllowed) {
        visible(s, kNameNotEditable, false);
        enabled(s, kNameEdit, statusOf(record) != kStatusMissing && linksAFile(record));
        visible(s, kNameEdit, true);
    } else {
        visible(s, kNameEdit, false);
        visible(s, kNameNotEditable, true);
        enabled(s, kNameNotEditable, true);
    }
    // Both fields get the name, so whichever one is visible shows the current picture.
    const QString name = text(record.cells[kCellName].text);
    contents(s, kNameEdit, name);
    contents(s, kNameNotEditable, name);
    for (const Field& field : kFields) {
        const QString fieldName = QLatin1String(field.name);
        contents(s, fieldName, field.value(record));
        // These two pop-ups follow the numeric value of their cells, not the text just set: 0
        // disables the pop-up, anything else enables it.
        if (fieldName == QLatin1String("LEFTPLACARD_FONTS"))
            enabled(s, kFontsPopUp, record.cells[kCellEPSFonts].value != 0);
        else if (fieldName == QLatin1String("LEFTPLACARD_COLORS"))
            enabled(s, kColorsPopUp, record.cells[kCellEPSColors].value != 0);
    }
    closeFieldScript(s);
    return s.text();
}

// The argument changes two things only: the text of the selection label and whether the
// print-status pop-up is enabled.
QString EmptyPanelScript(bool several)
{
    ScriptText s;
    s.openScope(kPanel);
    contents(s, kNameNotEditable, {});
    contents(s, kNameEdit, {});
    emptyMenu(s, kPathPopUp);
    for (const Field& field : kFields)
        contents(s, QLatin1String(field.name), {});
    for (const QString& control :
        { kNameEdit, kPathPopUp, kAllowRenamingButton, kFontsPopUp, kColorsPopUp })
        enabled(s, control, false);
    // Several pictures can have their print status set: enabled, not only kept, as a
    // selection may grow from none to several at once.
    enabled(s, kSuppressPopUp, several);
    visible(s, QStringLiteral("LEFTPLACARD_STATUSICON"), false);
    s.line("delete image of image view ", Quoted(QStringLiteral("LEFTPLACARD_PREVIEW")));
    contents(s, kSelectionLabel,
        several ? QStringLiteral("Multiple Selection") : QStringLiteral("No Selection"));
    visible(s, kSelectionLabel, true);
    enabled(s, kSelectionLabel, true);
    closeFieldScript(s);
    return s.text();
}

// For "Disk:Art:a.eps" the menu grows from "Disk" to "Art, Disk" and then to "a.eps, Art, Disk".
// Empty parts are kept by the split, so an empty path gives one item with an empty title.
QString PicturePathPopUpScript(const QString& hfsPath)
{
    ScriptText s;
    s.openScope(kPanel);
    // Without this the new items would join those of the picture shown before.
    emptyMenu(s, kPathPopUp);
    // Each goes to the beginning: the file name ends up first, the volume last.
    for (const QString& component : hfsPath.split(u':')) {
        s.line("make new menu item at the beginning of menu items of menu of popup button ",
            Quoted(kPathPopUp), " with properties {title:", Quoted(component), ", enabled:true}");
    }
    s.closeScope(kPanel);
    return s.text();
}

QStringList SingleSelectionPanelScripts(const picinfo& record)
{
    QStringList scripts { SingleSelectionPanelScript(record, G_USERPREFS.allowsRenaming()) };
    // Without a path no script touches the menu's items here. For a single picture that links no
    // file, UpdateButtonStatus empties the menu.
    if (record.cells[kCellPath].state != kAttributeNotApplicable) // no path
        scripts.append(PicturePathPopUpScript(text(record.hfsPath)));
    return scripts;
}

void DisplaySelectedRowInLeftPlacard()
{
    const SInt16 type = GetListSelectionType(-1);
    if (type != kSingleSelection) {
        SimpleRunAppleScript(EmptyPanelScript(type == kMultipleSelection));
        return;
    }
    SInt32 row = -1;
    GetListFirstSelectionExtended(row);
    // A copy, so the steps below work with the same values whatever running the scripts does to
    // the list.
    const picinfo record = G_DISPLAYPICLIST.record(row);
    // Set before the scripts run, so that anything reading these globals meanwhile finds the
    // current picture's values. Only the members assigned here change; the rest of both records
    // stays as it was.
    G_PICINFO_SINGLEROWSELECTED.masterPage = record.masterPage;
    G_PICINFO_SINGLEROWSELECTED.firstKeyID = record.firstKeyID;
    G_PICINFO_SINGLEROWSELECTED.secondKeyID = record.secondKeyID;
    G_PICINFO_FROMCTOAPPLESCRIPT.cells[kCellEPSFonts] = record.cells[kCellEPSFonts];
    G_PICINFO_FROMCTOAPPLESCRIPT.cells[kCellEPSColors] = record.cells[kCellEPSColors];
    for (const QString& script : SingleSelectionPanelScripts(record))
        SimpleRunAppleScript(script);
    const SInt32 status = statusOf(record);
    // This has to come after the scripts: the path script creates each item with enabled:true,
    // which would undo the disabling.
    if (status == kStatusMissing || status == kStatusEmbedded)
        DisableAllPopUpInBoxRows(kPathPopUp, kMainWindow, kPlacard);
    // Ready for a search; the field's text goes through the scripts' quoting.
    if (status == kStatusMissing)
        SetTextField(QStringLiteral("imainwap_findeditfield"), kMainWindow,
            attribute(kAttributeName, record));
}

} // namespace scriptapp
