// What only the Carbon-era kits offer outside their XD dialogs: the current event, string
// checks and comparisons, resource specifications and their strings and menus, the menu of
// an id and its items, the 16-bit document number, page labels, colours and file objects.
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/xtkit/XTMenuTags.h"
#include "sim/quarkxpress/host/CarbonEvents.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/ResourceBundles.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"
#include "sim/quarkxpress/host/xd/XDResources.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

namespace sim::quarkxpress {

namespace {

// A host's own colours, the same in every layout.
const QStringList kColors { "None", "Black", "White", "Cyan", "Magenta", "Yellow", "Registration",
    "Red", "Green", "Blue" };

// The name of the property under which menuAppendItem leaves the command id on the item it makes.
constexpr const char* kCommandProperty = "xtCommand";

XTError appCurrentEvent(xteventrec* event)
{
    return HostCall(HostOp::appCurrentEvent)
        .serve(
            [&](QuarkXPressHost& host) {
                // A host without Carbon events answers kNotNowErr. Otherwise the caller gets a
                // copy of the event, which does not change when the next key or null event
                // arrives.
                const CarbonEvents* events = host.carbonEvents();
                if (!events)
                    return kNotNowErr;
                *event = events->currentEvent();
                return XT_NOERR;
            },
            event);
}

// A string is flagged when its UTF-16 is not well formed (a surrogate without its pair).
XTError stringCheck(QXStringRef string, std::uint8_t* flagged)
{
    return serveFound(
        HostCall(HostOp::stringCheck, string), kParamErr,
        [&](QuarkXPressHost& host) { return host.handles().strings.find(string); },
        [](QuarkXPressHost&, const QString& text) {
            // A flag of 1 means trouble: text ending in a lone 0xD83D gives 1, and the same unit
            // followed by 0xDE00 gives 0. Empty text gives 0.
            return std::uint8_t(!QStringView(text).isValidUtf16());
        },
        flagged);
}

// Compares parts of two strings by their UTF-16 units; a length of -1 runs to the end.
XTError stringCompare(QXStringRef first, std::int32_t firststart, std::int32_t firstlength,
    QXStringRef second, std::int32_t secondstart, std::int32_t secondlength, std::int32_t* order)
{
    return HostCall(
        HostOp::stringCompare, first, firststart, firstlength, second, secondstart, secondlength)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* a = host.handles().strings.find(first);
                const QString* b = host.handles().strings.find(second);
                // A start equal to the size is allowed and gives an empty part; one beyond it is
                // refused. Lengths have no upper limit, because mid stops at the end of the
                // string: "abc" from 1 with length 10 gives "bc".
                if (!a || !b || firststart < 0 || secondstart < 0 || firststart > a->size()
                    || secondstart > b->size() || firstlength < -1 || secondlength < -1)
                    return kParamErr;
                const QString partA = a->mid(firststart, firstlength);
                const QString partB = b->mid(secondstart, secondlength);
                // Case matters, and only the sign of the result has a meaning, so it is reduced to
                // -1, 0 or 1. An empty part comes before any other: "" against "a" gives -1.
                const int compared = QString::compare(partA, partB);
                *order = compared < 0 ? -1 : compared > 0 ? 1 : 0;
                return XT_NOERR;
            },
            order);
}

XTError numstrComparePascal(
    const unsigned char* first, const unsigned char* second, std::int16_t* order)
{
    return HostCall(HostOp::numstrComparePascal, first, second)
        .serve(
            [&](QuarkXPressHost&) {
                // Tested before either string is read, as a Pascal string's length is in its first
                // byte.
                if (!first || !second)
                    return kParamErr;
                // The bytes are compared, not the value of any digits: "10" comes before "9",
                // because '1' is less than '9'.
                const int compared = PascalBytes(first).compare(PascalBytes(second));
                *order = std::int16_t(compared < 0 ? -1 : compared > 0 ? 1 : 0);
                return XT_NOERR;
            },
            order);
}

// A specification is made for any identifier; one no bundle has finds no resources.
XTError xrmNewResSpec(QXStringRef identifier, XTHandle* spec)
{
    return HostCall(HostOp::xrmNewResSpec, identifier)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* text = host.handles().strings.find(identifier);
                // Only an unknown or empty identifier stops a specification from being made.
                if (!text || text->isEmpty())
                    return kParamErr;
                ResourceSpec made;
                made.identifier = *text;
                // An empty path stands for no bundle found. The handle is made all the same and
                // the call answers kResourceNotFoundErr, so a caller has to look at the error and
                // not just at the handle.
                made.bundlePath = findResourceBundle(host.options(), *text);
                *spec = host.handles().resourceSpecs.make(made);
                return made.bundlePath.isEmpty() ? kResourceNotFoundErr : XT_NOERR;
            },
            spec);
}

// Does the work of xrmAddStringsFile and xrmAddNib; the member pointer says which of the
// specification's lists gets the name.
XTError addResourceFile(
    HostOp op, XTHandle spec, QXStringRef file, QStringList ResourceSpec::*files)
{
    return HostCall(op, file).serve([&](QuarkXPressHost& host) {
        ResourceSpec* found = host.handles().resourceSpecs.find(spec);
        const QString* name = host.handles().strings.find(file);
        // The name is looked for directly in the bundle's resource folder, so one with a slash in
        // it is refused.
        if (!found || !name || name->isEmpty() || name->contains(u'/'))
            return kParamErr;
        (found->*files) << *name;
        // Drops what was read for the files named so far, so that the next question through
        // resourcesOf takes the new name into account.
        found->read.reset();
        // The name is already in the list here and stays there even when the file is not found.
        // The empty bundle path is handled apart because QDir takes an empty path for the current
        // directory, where an unrelated file could match.
        const QString path = found->bundlePath.isEmpty()
            ? QString()
            : QDir(found->bundlePath).filePath(QStringLiteral("Contents/Resources/") + *name);
        return !path.isEmpty() && QFileInfo(path).isFile() ? XT_NOERR : kResourceNotFoundErr;
    });
}

XTError xrmAddStringsFile(XTHandle spec, QXStringRef file)
{
    return addResourceFile(HostOp::xrmAddStringsFile, spec, file, &ResourceSpec::stringsFiles);
}

XTError xrmAddNib(XTHandle spec, QXStringRef nib)
{
    return addResourceFile(HostOp::xrmAddNib, spec, nib, &ResourceSpec::nibs);
}

// Strings are counted from 1.
XTError xrmGetString(XTHandle spec, std::int16_t list, std::int16_t index, QXStringRef* text)
{
    return HostCall(HostOp::xrmGetString, list, index)
        .serve(
            [&](QuarkXPressHost& host) {
                ResourceSpec* found = host.handles().resourceSpecs.find(spec);
                if (!found)
                    return kParamErr;
                // The lists are looked up by id, not by position.
                const auto& lists = resourcesOf(*found).stringLists;
                const auto strings = lists.constFind(list);
                // A list of three strings takes the indexes 1 to 3, and index 1 is the element at
                // 0. An unknown list and an index outside the list give the same error.
                if (strings == lists.cend() || index < 1 || index > strings->size())
                    return kResourceNotFoundErr;
                *text = host.handles().strings.make(strings->at(index - 1));
                return XT_NOERR;
            },
            text);
}

// A menu of the resources: a new menu the XTension releases (ReleaseMenu).
XTError xrmLoadMenu(XTHandle spec, std::int16_t menuid, MenuRef* menu)
{
    return HostCall(HostOp::xrmLoadMenu, menuid)
        .serve(
            [&](QuarkXPressHost& host) {
                ResourceSpec* found = host.handles().resourceSpecs.find(spec);
                if (!found)
                    return kParamErr;
                const auto& menus = resourcesOf(*found).menus;
                const auto rows = menus.constFind(menuid);
                // Checked before the menu is created, so a failed call leaves no menu behind.
                if (rows == menus.cend())
                    return kResourceNotFoundErr;
                // The menu has no parent, so no other widget deletes it.
                auto* made = new QMenu;
                for (const QString& row : *rows) {
                    // A row of a single hyphen stands for a separator. The other rows become plain
                    // items: no command id is set on them here, unlike on those menuAppendItem
                    // adds.
                    if (row == QLatin1String("-"))
                        made->addSeparator();
                    else
                        made->addAction(row);
                }
                *menu = host.handOutMenu(made);
                return XT_NOERR;
            },
            menu);
}

// The menu of the menu bar whose tag is the id.
XTError menuOfID(std::int32_t menuid, MenuRef* menu)
{
    return HostCall(HostOp::menuOfID, menuid)
        .serve(
            [&](QuarkXPressHost& host) {
                QMenuBar* bar = host.menuBar();
                QAction* item = bar ? xtkit::menuItemWithTag(bar, menuid) : nullptr;
                // An item that has the tag but no menu below it is refused as well. What is handed
                // out is the menu bar's own menu, not a copy, so items appended to it appear in
                // the menu bar.
                if (!item || !item->menu())
                    return kParamErr;
                *menu = host.handOutMenu(item->menu());
                return XT_NOERR;
            },
            menu);
}

// The item chosen runs the menu-command callbacks with its command id.
XTError menuAppendItem(MenuRef menu, std::int16_t command, QXStringRef title)
{
    return HostCall(HostOp::menuAppendItem, command, title).serve([&](QuarkXPressHost& host) {
        QMenu* found = host.hostMenu(menu);
        const QString* text = host.handles().strings.find(title);
        // Command ids start at 1; 0 and negative numbers are refused before anything is added to
        // the menu.
        if (!found || !text || command <= 0)
            return kParamErr;
        QAction* item = found->addAction(*text);
        item->setProperty(kCommandProperty, int(command));
        // The host is the connection's context object, so the connection ends with the host even
        // if the menu lives longer. The command is captured by value because the parameter is gone
        // when the item is chosen.
        QObject::connect(item, &QAction::triggered, &host,
            [&host, command] { host.chooseMenuCommand(command); });
        return XT_NOERR;
    });
}

// The host has finished with the menu command (the menu title is no longer highlighted).
XTError menuPostCommand(std::int32_t value)
{
    // There is no state to put back here, so the operation changes nothing and its value is only
    // passed to the HostCall.
    return HostCall(HostOp::menuPostCommand, value).serve([](QuarkXPressHost&) {
        return XT_NOERR;
    });
}

XTError docCurrentID16(std::int16_t* doc)
{
    return HostCall(HostOp::docCurrentID16)
        .serve(
            [&](QuarkXPressHost& host) {
                *doc = std::int16_t(host.documents().currentDoc());
                return XT_NOERR;
            },
            doc);
}

// The label of the page of that number (from 1) of the current layout.
XTError pageLabelOfNumber(std::int16_t page, QXStringRef* label)
{
    return HostCall(HostOp::pageLabelOfNumber, page)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                if (!layout)
                    return kNoDocumentErr;
                // Pages are counted from 0 in the layout, so page 1 is asked for as 0. The range
                // is left to pageAt: page 0 asks it for -1, and a null answer becomes kParamErr.
                const Page* found = layout->pageAt(page - 1);
                if (!found)
                    return kParamErr;
                *label = host.handles().strings.make(found->label);
                return XT_NOERR;
            },
            label);
}

XTError colorName(std::int32_t doc, std::int32_t color, std::int32_t reserved,
    std::int32_t capacity, QXStringRef* name)
{
    return HostCall(HostOp::colorName, doc, color, reserved, capacity)
        .serve(
            [&](QuarkXPressHost& host) {
                // The document only has to be open; the names do not depend on it.
                if (!host.documents().layout(doc))
                    return kNoDocumentErr;
                // The colour is an index into kColors, so 0 to 9 are accepted. The capacity is a
                // limit in UTF-16 units: colour 3 with a capacity of 2 gives "Cy".
                if (color < 0 || color >= kColors.size() || capacity <= 0)
                    return kParamErr;
                *name = host.handles().strings.make(kColors[color].left(capacity));
                return XT_NOERR;
            },
            name);
}

XTError colorFind(std::int32_t doc, QXStringRef name, std::int32_t reserved, std::int16_t* color)
{
    return HostCall(HostOp::colorFind, doc, name, reserved)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* text = host.handles().strings.find(name);
                // The name is tested before the document here, the other way round from colorName,
                // so when both are wrong the answer is kParamErr.
                if (!text)
                    return kParamErr;
                if (!host.documents().layout(doc))
                    return kNoDocumentErr;
                // The whole name has to match, including case: "Black" gives 1, "black" is not
                // found. The number returned is the one colorName takes.
                const qsizetype found = kColors.indexOf(*text);
                if (found < 0)
                    return kParamErr;
                *color = std::int16_t(found);
                return XT_NOERR;
            },
            color);
}

XTError fileNew(XTFileRef* file)
{
    // The new file object has an empty path and names nothing until fileSetFSRef gives it one.
    return HostCall(HostOp::fileNew)
        .serve(
            [&](QuarkXPressHost& host) {
                *file = host.handles().files.make(QString());
                return XT_NOERR;
            },
            file);
}

XTError fileSetFSRef(XTFileRef file, const FSRef* ref)
{
    return HostCall(HostOp::fileSetFSRef, file).serve([&](QuarkXPressHost& host) {
        // This points at the path stored under the handle, so assigning to it changes the existing
        // file object and the caller's handle stays the same.
        QString* path = host.handles().files.find(file);
        // A reference with an empty path is refused, and the file object then keeps the path it
        // had.
        if (!path || !ref || ref->path.empty())
            return kParamErr;
        *path = QFile::decodeName(QByteArray::fromStdString(ref->path));
        return XT_NOERR;
    });
}

// The name of the item the spec names, NUL-terminated; fnfErr when it is not there.
XTError fileLongName(const FSSpec* spec, char* name, std::int32_t capacity)
{
    return HostCall(HostOp::fileLongName, capacity).serve([&](QuarkXPressHost&) {
        if (!spec || !name || capacity < 1)
            return kParamErr;
        const std::optional<QString> path = PathOfFSSpec(*spec);
        // A spec that gives no path and a path with nothing at it get the same error, and the
        // caller's buffer is not written to.
        if (!path || !QFileInfo::exists(*path))
            return kFileNotFoundErr;
        const QByteArray bytes = QFileInfo(*path).fileName().toUtf8();
        // The capacity counts UTF-8 bytes and includes the final NUL, for which one is held back.
        // With a capacity of 5, "Image.tif" is cut to "Imag"; with 1 the result is an empty
        // string. A name that is cut is not reported as an error.
        const std::size_t copied = std::min<std::size_t>(bytes.size(), std::size_t(capacity) - 1);
        std::memcpy(name, bytes.constData(), copied);
        name[copied] = '\0';
        return XT_NOERR;
    });
}

// 1 for an active XTension, 0 for one loaded but not (or no longer) active, -1 for none.
XTError xtensionState(XTensionID xtension, std::int16_t* state)
{
    return HostCall(HostOp::xtensionState, xtension)
        .serve(
            [&](QuarkXPressHost& host) {
                *state = -1;
                for (const auto& record : host.xtensions()) {
                    // Asking for id 0 gives -1 even if a record has the id 0. An XTension that is
                    // not found is no error: the call answers XT_NOERR, and the state alone tells.
                    if (record->id == xtension && xtension != 0)
                        *state = record->state == XTensionRecord::State::active ? 1 : 0;
                }
                return XT_NOERR;
            },
            state);
}

} // namespace

// Puts the operations of the unnamed namespace into the tables; one without a line here stays out
// of them.
void addCarbonOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, appCurrentEvent);
    SIM_QXP_SLOT(tables, stringCheck);
    SIM_QXP_SLOT(tables, stringCompare);
    SIM_QXP_SLOT(tables, numstrComparePascal);
    SIM_QXP_SLOT(tables, xrmNewResSpec);
    SIM_QXP_SLOT(tables, xrmAddStringsFile);
    SIM_QXP_SLOT(tables, xrmAddNib);
    SIM_QXP_SLOT(tables, xrmGetString);
    SIM_QXP_SLOT(tables, xrmLoadMenu);
    SIM_QXP_SLOT(tables, menuOfID);
    SIM_QXP_SLOT(tables, menuAppendItem);
    SIM_QXP_SLOT(tables, menuPostCommand);
    SIM_QXP_SLOT(tables, docCurrentID16);
    SIM_QXP_SLOT(tables, pageLabelOfNumber);
    SIM_QXP_SLOT(tables, colorName);
    SIM_QXP_SLOT(tables, colorFind);
    SIM_QXP_SLOT(tables, fileNew);
    SIM_QXP_SLOT(tables, fileSetFSRef);
    SIM_QXP_SLOT(tables, fileLongName);
    SIM_QXP_SLOT(tables, xtensionState);
}

} // namespace sim::quarkxpress
