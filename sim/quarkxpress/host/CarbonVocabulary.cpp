// Where the Carbon-era kits (5, 4.01, 3.01) place the operations the host serves them.
#include "sim/quarkxpress/host/HostVocabulary.h"

#include <array>

namespace sim::quarkxpress {

namespace {

// Builds the table that tells, for a host operation, which numbered place it has in the Carbon-era
// kits and what it does in a few words. The rows of kEntries are written by hand in a convenient
// order; makePlaces spreads them over an array indexed by the HostOp value, and kPlaces holds the
// result as a compile-time constant. carbonPlaces then hands out a read-only view of it. There is
// no state that changes, and no set-up call is needed before the first use.
struct Entry {
    // Becomes an array index in makePlaces, so its numeric value must lie below HostOp::count. It
    // is not kept in the finished table, where the position alone says which operation a place
    // belongs to.
    HostOp op;
    // Holds a group name, a number and a short description, in that order. The number means
    // something only together with its group: 1 is "open dialog" in xtxdcore but "new" in
    // xtmetalist.
    HostOpPlace place;
};

// The order of the rows has no effect on the result, and the rows of one group need not stand
// together: xtfile 38 comes well before xtfile 20. Gaps in the numbers are allowed too. An
// operation should have one row, because a second would replace the first without a message. Rows
// with a null group and 0 are reached through a record or the QXPXTCallback object and have just
// their words, so code that reads a place must be ready for the null.
constexpr Entry kEntries[] = {
    { HostOp::activateVersionCheck, { nullptr, 0, "activation record: version check" } },
    { HostOp::activateRegisterSetup, { nullptr, 0, "activation record: register set-up" } },
    { HostOp::activateSetPriority, { nullptr, 0, "activation record: XTension priority" } },
    { HostOp::activateFurtherSetup, { nullptr, 0, "activation record: further set-up" } },
    { HostOp::activateRegisterHooks, { nullptr, 0, "activation record: register hooks" } },
    { HostOp::hookNewCallbackCodes, { nullptr, 0, "hook record: new callback codes" } },
    { HostOp::setupInitRecord, { nullptr, 0, "set-up record: init" } },
    { HostOp::objectRegisterCallback, { nullptr, 0, "QXPXTCallback: register" } },
    { HostOp::objectUnregisterCallback, { nullptr, 0, "QXPXTCallback: unregister" } },
    { HostOp::setupRegisterCallback, { "xtsetupptr", 1, "register callback" } },
    { HostOp::setupBindGroup, { "xtsetupptr", 3, "bind group" } },
    { HostOp::setupBaseCallbackCode, { "xtsetupptr", 4, "base callback code" } },
    { HostOp::setupFunctionGroup, { "xtsetupptr", 5, "function group" } },
    { HostOp::setupBindLibraryGroup, { "xtsetupptr", 6, "bind library group" } },
    { HostOp::stringRelease, { "strings", 3, "release" } },
    { HostOp::stringIsEmpty, { "strings", 14, "is empty" } },
    { HostOp::stringFromUTF16, { "strings", 17, "from UTF-16" } },
    { HostOp::stringToUTF16, { "strings", 18, "to UTF-16" } },
    { HostOp::stringFromPascal, { "strings", 19, "from Pascal" } },
    { HostOp::stringCheck, { "strings", 21, "check" } },
    { HostOp::stringCompare, { "strings", 22, "compare" } },
    { HostOp::appCurrentEvent, { "xtapplication", 6, "current event" } },
    { HostOp::numstrComparePascal, { "xtnumstr", 9, "compare Pascal strings" } },
    { HostOp::xrmNewResSpec, { "xtxrm", 11, "new resource specification" } },
    { HostOp::xrmAddStringsFile, { "xtxrm", 12, "add strings file" } },
    { HostOp::xrmAddNib, { "xtxrm", 13, "add nib" } },
    { HostOp::xrmGetString, { "xtxrm", 14, "string of a list" } },
    { HostOp::xrmLoadMenu, { "xtxrm", 15, "load menu" } },
    { HostOp::menuOfID, { "xtmenu", 2, "menu of id" } },
    { HostOp::menuPostCommand, { "xtmenu", 7, "post command" } },
    { HostOp::menuNewID, { "xtxmenu", 1, "new menu id" } },
    { HostOp::menuAppendItem, { "xtxmenu", 5, "append item" } },
    { HostOp::docCurrentID16, { "xtdoc", 9, "current document number" } },
    { HostOp::pageLabelOfNumber, { "xtpage", 22, "page label of number" } },
    { HostOp::colorName, { "xtcolor", 3, "colour name" } },
    { HostOp::colorFind, { "xtcolor", 4, "colour of name" } },
    { HostOp::fileNew, { "xtfile", 2, "new" } },
    { HostOp::fileSetFSRef, { "xtfile", 5, "set from FSRef" } },
    { HostOp::fileRelease, { "xtfile", 13, "release" } },
    { HostOp::fileHFSPath, { "xtfile", 38, "HFS path" } },
    { HostOp::fileLongName, { "xtfile", 41, "long name of FSSpec" } },
    { HostOp::prefFileOpen, { "xtfile", 50, "open preference file" } },
    { HostOp::prefFileCreate, { "xtfile", 51, "create preference file" } },
    { HostOp::prefFileLength, { "xtfile", 52, "preference file length" } },
    { HostOp::prefFileSetLength, { "xtfile", 53, "set preference file length" } },
    { HostOp::prefFileRead, { "xtfile", 54, "read preference file" } },
    { HostOp::prefFileWrite, { "xtfile", 55, "write preference file" } },
    { HostOp::prefFileClose, { "xtfile", 56, "close preference file" } },
    { HostOp::xtensionState, { "xtxtension", 3, "XTension state" } },
    { HostOp::errorReport, { "xterror", 9, "report error" } },
    { HostOp::screenFrontDialog, { "xtscreen", 4, "front dialog" } },
    { HostOp::xdOpenDialog, { "xtxdcore", 1, "open dialog" } },
    { HostOp::xdSetDialogResource, { "xtxdcore", 2, "set dialog resource" } },
    { HostOp::xdCurrentDialog, { "xtxdcore", 3, "current dialog" } },
    { HostOp::xdSetCurrentDialog, { "xtxdcore", 4, "set current dialog" } },
    { HostOp::xdDialogWindow, { "xtxdcore", 5, "dialog window" } },
    { HostOp::xdStartTimer, { "xtxdcore", 6, "start timer" } },
    { HostOp::xdDrawPending, { "xtxdcore", 7, "draw pending" } },
    { HostOp::xdAlert, { "xtxdcore", 8, "alert" } },
    { HostOp::xdParamText, { "xtxdcore", 9, "alert parameters" } },
    { HostOp::xdRunAlert, { "xtxdcore", 10, "run alert" } },
    { HostOp::xdSetMetalistDrawer, { "xtxdcore", 11, "meta-list drawer" } },
    { HostOp::xdCreateItem, { "xtxdcontrols", 1, "create item" } },
    { HostOp::xdSetItemText, { "xtxdcontrols", 2, "set text" } },
    { HostOp::xdGetItemText, { "xtxdcontrols", 3, "text" } },
    { HostOp::xdSetRowText, { "xtxdcontrols", 4, "set row text" } },
    { HostOp::xdGetRowText, { "xtxdcontrols", 5, "row text" } },
    { HostOp::xdRowCount, { "xtxdcontrols", 6, "row count" } },
    { HostOp::xdInsertRow, { "xtxdcontrols", 7, "insert row" } },
    { HostOp::xdRemoveRow, { "xtxdcontrols", 8, "remove row" } },
    { HostOp::xdSetRowEnabled, { "xtxdcontrols", 9, "enable row" } },
    { HostOp::xdSetDrawing, { "xtxdcontrols", 10, "drawing" } },
    { HostOp::xdSetItemState, { "xtxdcontrols", 11, "set state" } },
    { HostOp::xdItemState, { "xtxdcontrols", 12, "state" } },
    { HostOp::xdItemRect, { "xtxdcontrols", 13, "rectangle" } },
    { HostOp::xdSetItemRect, { "xtxdcontrols", 14, "set rectangle" } },
    { HostOp::xdItemValue, { "xtxdcontrols", 15, "value" } },
    { HostOp::xdSetItemValue, { "xtxdcontrols", 16, "set value" } },
    { HostOp::xdSetItemMaximum, { "xtxdcontrols", 17, "set maximum" } },
    { HostOp::xdSelectText, { "xtxdcontrols", 18, "select text" } },
    { HostOp::xdSetFocus, { "xtxdcontrols", 19, "focus" } },
    { HostOp::xdDrawItem, { "xtxdcontrols", 20, "draw" } },
    { HostOp::xdSetToolTip, { "xtxdcontrols", 21, "tool tip" } },
    { HostOp::xdSetPopupMenu, { "xtxdcontrols", 22, "pop-up menu" } },
    { HostOp::xdTabAddPage, { "xtxdcontrols", 23, "add tab page" } },
    { HostOp::xdMetalist, { "xtxdcontrols", 24, "meta-list" } },
    { HostOp::xdSetMetalist, { "xtxdcontrols", 25, "set meta-list" } },
    { HostOp::xdSetSortIndicator, { "xtxdcontrols", 26, "sort indicator" } },
    { HostOp::xdRowSelected, { "xtxdcontrols", 27, "row selected" } },
    { HostOp::xdSetRowSelected, { "xtxdcontrols", 28, "select row" } },
    { HostOp::mlNew, { "xtmetalist", 1, "new" } },
    { HostOp::mlClear, { "xtmetalist", 2, "clear" } },
    { HostOp::mlDispose, { "xtmetalist", 3, "dispose" } },
    { HostOp::mlInsertText, { "xtmetalist", 4, "insert text" } },
    { HostOp::mlInsertIcon, { "xtmetalist", 5, "insert icon" } },
    { HostOp::mlInsertPicture, { "xtmetalist", 6, "insert picture" } },
    { HostOp::mlGetText, { "xtmetalist", 7, "text entry" } },
    { HostOp::projectCurrentName, { "xtproject", 2, "current project name" } },
    { HostOp::projectLayoutName16, { "xtproject", 14, "layout name" } },
    { HostOp::displayGetShowMasters16, { "xtdocdisplay", 13, "show master pages" } },
    { HostOp::displaySetShowMasters16, { "xtdocdisplay", 14, "set show master pages" } },
    { HostOp::masterSpreadCount16, { "xtmaster", 2, "master spread count" } },
    { HostOp::pageCount16, { "xtpage", 8, "page count" } },
    { HostOp::pageSpreadOfPage, { "xtpage", 21, "spread of page" } },
    { HostOp::boxFirst32, { "xtbox", 6, "first box" } },
    { HostOp::boxNext32, { "xtbox", 8, "next box" } },
    { HostOp::boxCurrent32, { "xtbox", 13, "current box" } },
    { HostOp::boxMakeCurrent32, { "xtbox", 14, "make box current" } },
    { HostOp::boxRecordDispose32, { "xtxtbox", 1, "dispose box record" } },
    { HostOp::boxRecordCopy32, { "xtxtbox", 3, "copy box record" } },
    { HostOp::boxPageData32, { "xtxtbox", 6, "box page data" } },
    { HostOp::boxPageLabel32, { "xtxtbox", 20, "box page label" } },
    { HostOp::infoIsGroup32, { "xtinfo", 3, "is group" } },
    { HostOp::infoIsMultipleSelection32, { "xtinfo", 4, "is multiple selection" } },
    { HostOp::infoHasPicture32, { "xtinfo", 6, "has picture" } },
    { HostOp::infoGroupParent32, { "xtinfo", 11, "group parent" } },
    { HostOp::pictureOfBox32, { "xtpicture", 64, "picture of box" } },
    { HostOp::pictureColorSpace, { "xtpicture", 77, "colour space" } },
    { HostOp::pictureResolution, { "xtpicture", 105, "resolution" } },
    { HostOp::pictureFileType, { "xtpicture", 108, "file type" } },
    { HostOp::pictureDate, { "xtpicture", 110, "date" } },
    { HostOp::pictureFile, { "xtpicture", 111, "file" } },
    { HostOp::pictureBounds, { "xtpicture", 122, "bounds" } },
    { HostOp::pictureSourceKind, { "xtpicture", 123, "source kind" } },
    { HostOp::pictureCarbonStatus, { "xtpicture", 125, "link status" } },
    { HostOp::pictureInfo32, { "xtpicture", 130, "picture information" } },
    { HostOp::pictureReleaseInfo, { "xtpicture", 131, "release picture information" } },
    { HostOp::pictureCarbonPreview, { "xtpicture", 132, "picture preview" } },
    { HostOp::pictureCarbonRebuildPreview, { "xtpicture", 133, "rebuild picture preview" } },
    { HostOp::imageRelease, { "xtpicture", 134, "release image" } },
    { HostOp::fileExists, { "xtfile", 20, "exists" } },
    { HostOp::fileLocation, { "xtfile", 21, "location" } },
    { HostOp::fileName, { "xtfile", 22, "name" } },
    { HostOp::fileInfo, { "xtfile", 24, "information" } },
    { HostOp::fileCanOpen, { "xtfile", 25, "can open" } },
    { HostOp::fileGetFSRef, { "xtfile", 26, "FSRef" } },
    { HostOp::fileCheckFSRef, { "xtfile", 27, "check FSRef" } },
    { HostOp::prefsValueText, { "xtprefs", 30, "value text" } },
    { HostOp::systemSetFlag, { "xtsystem", 4, "set flag" } },
    { HostOp::shadowOfBox32, { "dropshadow", 5, "shadow of box" } },
    { HostOp::layerOfBox32, { "layers", 20, "layer of box" } },
    { HostOp::layerName, { "layers", 41, "layer name" } },
    { HostOp::cmColorInfo32, { "colormanagement", 5, "colour information" } },
};

// Turns the list into a table with one element for each value below HostOp::count, so that a
// reader finds a place by index and need not search the rows. Being constexpr, it can run while
// the program is built, and its result can be a constant.
constexpr std::array<HostOpPlace, std::size_t(HostOp::count)> makePlaces()
{
    // The empty braces matter: they give each element a defined value before the rows are copied
    // in. An operation without a row, such as imageDraw, keeps that initial value, and a constant
    // could not be made from elements left unset.
    std::array<HostOpPlace, std::size_t(HostOp::count)> places {};
    // For example, the row of pictureCarbonStatus puts { "xtpicture", 125, "link status" } at the
    // index that pictureCarbonStatus has in HostOp; the row's own position in the list is dropped.
    // Moving operations about within HostOp therefore needs no change here, as long as count stays
    // above them all.
    for (const Entry& entry : kEntries)
        places[std::size_t(entry.op)] = entry.place;
    return places;
}

// Since this is constexpr, the whole table is worked out by the compiler. An operation whose value
// lay outside the array would stop the build, as a constant expression may not write past an
// array's end. It also means the table is ready before any code runs, including the initialisers
// of other static objects.
constexpr std::array<HostOpPlace, std::size_t(HostOp::count)> kPlaces = makePlaces();

} // namespace

// The span has HostOp::count elements. Read it with std::size_t(op) as the index, the same
// conversion makePlaces uses; the kit's own number, such as 125, is not an index into it.
std::span<const HostOpPlace> carbonPlaces()
{
    // Converts to a view without copying. The view may be kept as long as the program runs,
    // because kPlaces has static storage; a view of a local array would be left dangling on
    // return.
    return kPlaces;
}

} // namespace sim::quarkxpress
