// The XTension of the host's tests, "XTST". It activates with the kit word it is built with;
// set-up binds every group of the version 7 kit and the groups of the four other XTensions,
// opens its resource bundle and registers its deactivate and language callbacks; its menu
// object (through QXPXTCallback) adds "XTTest Probe" to the submenu of the menu bar's item with
// tag 9, enabled while a layout is open. Choosing the item walks the current layout's picture
// boxes through the host's operations, exports each box as a PNG file, tells the host a batch
// of renames ended, reports the first failed export, and writes what it found to
// <generic cache>/XTTest/probe.json beside the exported files.
#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"
#include "platform/xtkit/QXPXTCallback.h"
#include "platform/xtkit/XTBoundGroups.h"
#include "platform/xtkit/XTMenuTags.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>
#include <vector>

#ifndef XTTEST_KIT_WORD
// The kit word handed to the host's version check on activation. A build can define it beforehand
// to activate with another word; the version 7 kit's is the default.
#define XTTEST_KIT_WORD XT_KIT7_ACTIVATION
#endif

namespace {

using namespace xtkit;

// Packed with the first letter in the lowest byte: 'X' is 0x58 and 'T' 0x54, so the value is
// 0x54535458. fourChars reads the other way round, highest byte first, and would show this ID as
// "TSTX".
constexpr XTensionID kXTensionID = 'X' | ('T' << 8) | ('S' << 16) | ('T' << 24);
constexpr int kHostMenuTag = 9;

// Declared ahead because State owns a ProbeMenu while the menu's action runs probe, which reads
// State. The code that deletes a State must stay below the full class, since unique_ptr needs the
// complete type there.
class ProbeMenu;

// Everything the XTension holds between set-up and deactivation. setUp creates it, and it is
// deleted by deactivate or by a set-up that could not bind its groups.
struct State {
    XTBoundGroups groups { XTKit7() };
    // Read from the host at the end of set-up, then replaced whenever the language callback runs.
    std::int16_t language = 0;
    // Stays null when the bundle could not be opened; deactivate closes it otherwise.
    XTHandle bundle = nullptr;
    bool stringTableOpened = false;
    std::unique_ptr<ProbeMenu> menu;
};

// Null before set-up and after deactivation. The host can reach code here outside that span, so
// probe, setLanguage and deactivate test it first.
State* gState = nullptr;

// Sends one operation, chosen at compile time, through the bound groups. It dereferences gState
// without a test, so a State must exist and the operation's group must be bound before the call.
template <XTOp op, class... Args> XTError call(Args&&... args)
{
    return gState->groups.call<op>(std::forward<Args>(args)...);
}

// Makes a host string from the text's UTF-16 units, counted without a terminator. The caller owns
// the result and hands it to stringRelease; it is null if the host set none.
QXStringRef hostString(const QString& text)
{
    QXStringRef string = nullptr;
    call<XTOp::stringFromUTF16>(
        reinterpret_cast<const std::uint16_t*>(text.utf16()), std::int32_t(text.size()), &string);
    return string;
}

// The text of a host string, which is released; nothing when the host gives none.
std::optional<QString> take(QXStringRef string)
{
    if (!string)
        return std::nullopt;
    // Most texts fit the first 64 units. A text of 100 units sets length to 100, so the buffer
    // grows to 100 and the host is asked a second time.
    std::vector<std::uint16_t> buffer(64);
    std::int32_t length = 0;
    XTError error
        = call<XTOp::stringToUTF16>(string, buffer.data(), std::int32_t(buffer.size()), &length);
    if (error == XT_NOERR && length > std::int32_t(buffer.size())) {
        buffer.resize(std::size_t(length));
        error = call<XTOp::stringToUTF16>(string, buffer.data(), length, &length);
    }
    // Released before the result is judged, so the failing paths give the string back too.
    call<XTOp::stringRelease>(string);
    // Checked again after the second call: a length still beyond the buffer would make fromUtf16
    // read past its end.
    if (error != XT_NOERR || length > std::int32_t(buffer.size()))
        return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

// A missing text becomes JSON null, which keeps it distinct from a text that is present but empty.
QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

// Spells a four-character code from its highest byte down: 0x504E4766 gives "PNGf". The closing 0
// ends the string, and a code of 0 gives an empty one.
QString fourChars(std::uint32_t code)
{
    const char chars[] = { char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0 };
    return QString::fromLatin1(chars);
}

// Written in the order top, left, bottom, right, with the record's numbers unscaled.
QJsonArray fixedRect(const xtfixedrect& r)
{
    return { r.top, r.left, r.bottom, r.right };
}

// Collects what the host tells of one picture. The results of the first seven calls are not
// tested; a value the host does not set keeps its start, so a status of -1 means none was given.
QJsonObject describePicture(XTPictureRef picture)
{
    QJsonObject found;
    std::int16_t status = -1;
    std::uint32_t type = 0;
    std::uint32_t space = 0;
    XTFixed dpi = 0;
    std::uint8_t pending = 0;
    xtfixedrect bounds {};
    std::int16_t kind = 0;
    QXStringRef source = nullptr;
    call<XTOp::pictureLinkStatus>(picture, &status);
    call<XTOp::pictureFileType>(picture, &type);
    call<XTOp::pictureColorSpace>(picture, &space);
    call<XTOp::pictureResolution>(picture, &dpi);
    call<XTOp::pictureFlag>(picture, &pending);
    call<XTOp::pictureBounds>(picture, &bounds);
    call<XTOp::pictureSourceKind>(picture, &kind, &source);
    // The source's text is not reported; take is called here for its release of the string.
    take(source);
    found.insert("status", status);
    found.insert("type", fourChars(type));
    found.insert("colorSpace", qint64(space));
    found.insert("resolution", dpi);
    found.insert("importPending", pending != 0);
    found.insert("bounds", fixedRect(bounds));
    found.insert("sourceKind", kind);
    XTFileRef file = nullptr;
    // The path and size entries exist only for a picture with a file; without one both keys are
    // absent rather than null.
    if (call<XTOp::pictureFile>(picture, &file) == XT_NOERR && file) {
        QXStringRef hfs = nullptr;
        // The string is taken, and so released, only when the call that fills it succeeded.
        found.insert("hfsPath",
            optionalText(
                call<XTOp::fileHFSPath>(file, &hfs) == XT_NOERR ? take(hfs) : std::nullopt));
        std::int64_t size = 0;
        // A failed call gives null, so an unknown size is not mistaken for an empty file's 0.
        found.insert("size",
            call<XTOp::fileSize>(file, &size) == XT_NOERR ? QJsonValue(qint64(size))
                                                          : QJsonValue());
        call<XTOp::fileRelease>(file);
    }
    return found;
}

// Builds one entry of the report's "boxes" array. The master argument is the master spread's
// number, or 0 for a box found on a layout spread. Parts whose call fails are left out or null,
// and the rest is still reported.
QJsonObject describeBox(boxid box, std::int16_t master, XTDocID doc)
{
    QJsonObject found;
    found.insert("box", qint64(box));
    found.insert("master", master);
    // The host hands out a copy of the record, which must be disposed of once read; the fields are
    // therefore copied into the JSON object first.
    xtboxrec* record = nullptr;
    if (call<XTOp::boxRecordCopy>(0, box, 0, &record) == XT_NOERR) {
        found.insert("flags", record->flags);
        found.insert("scale", QJsonArray { record->scaleh, record->scalev });
        found.insert("angle", record->angle);
        found.insert("picbounds", fixedRect(record->picbounds));
        call<XTOp::boxRecordDispose>(record, 1);
    }
    xtboxpagedata page {};
    if (call<XTOp::boxPageData>(box, &page) == XT_NOERR) {
        found.insert("page", page.page);
        found.insert("attached", page.attachedpage);
    }
    QXStringRef label = nullptr;
    found.insert("label",
        optionalText(
            call<XTOp::boxPageLabel>(box, &label) == XT_NOERR ? take(label) : std::nullopt));
    XTLayerID layer = 0;
    QXStringRef layerName = nullptr;
    // The second call needs the layer the first one wrote, so the order of the two conditions
    // matters. When either fails the "layer" key is absent.
    if (call<XTOp::layerOfBox>(box, &layer) == XT_NOERR
        && call<XTOp::layerName>(doc, layer, &layerName) == XT_NOERR)
        found.insert("layer", optionalText(take(layerName)));
    std::uint8_t shadow = 0;
    call<XTOp::shadowIsShadowBox>(box, &shadow);
    found.insert("shadow", shadow != 0);
    xtcmcolorinfo color {};
    if (call<XTOp::cmColorInfo>(box, &color) == XT_NOERR) {
        // No length is passed, so the profile's name is read up to its first zero unit.
        found.insert(
            "profile", QString::fromUtf16(reinterpret_cast<const char16_t*>(color.profile)));
        found.insert("profileFlags", qint64(color.flags));
    }
    XTPictureRef picture = nullptr;
    // The pointer, not the call's result, decides whether there is a picture: an empty picture box
    // gets no "picture" key.
    call<XTOp::pictureOfBox>(box, &picture);
    if (picture)
        found.insert("picture", describePicture(picture));
    return found;
}

// The picture boxes of one spread (or master spread), with the walk's flag.
void walk(
    std::int16_t spread, std::int16_t flags, std::int16_t master, XTDocID doc, QJsonArray& out)
{
    // A box of 0 ends the walk, so a spread on which boxFirst finds nothing skips the loop.
    boxid box = 0;
    call<XTOp::boxFirst>(spread, flags, &box);
    while (box != 0) {
        xtboxrec* record = nullptr;
        if (call<XTOp::boxRecordCopy>(0, box, 0, &record) == XT_NOERR) {
            // The type is saved before the record is disposed of; describeBox then fetches its own
            // copy.
            const bool pictureBox = record->boxtype == XT_BOX_PICTURE;
            call<XTOp::boxRecordDispose>(record, 1);
            if (pictureBox)
                out << describeBox(box, master, doc);
        }
        // Starts at 0 in each round, so a successful call that sets no further box ends the loop
        // as well.
        boxid next = 0;
        if (call<XTOp::boxNext>(box, flags, &next) != XT_NOERR)
            break;
        box = next;
    }
}

// Turns the path into a host string, that into a file reference, and exports the box to it through
// the filter. True means that both the reference and the export succeeded.
bool exportBox(boxid box, XTFilterID filter, const QString& path)
{
    QXStringRef string = hostString(path);
    XTFileRef file = nullptr;
    XTError error = call<XTOp::fileFromPath>(string, &file);
    call<XTOp::stringRelease>(string);
    if (error == XT_NOERR)
        error = call<XTOp::filterExportBox>(filter, box, file);
    // Tests the reference instead of the error, so it is also released after a failed export.
    if (file)
        call<XTOp::fileRelease>(file);
    return error == XT_NOERR;
}

// Runs when the menu item is chosen. It walks the master spreads, then the layout's spreads,
// exports the boxes found and writes the report last, so that each entry can carry its export's
// result.
void probe()
{
    // The menu action outlives the State, because ProbeMenu's destructor unregisters callbacks but
    // does not remove the item. Choosing it after deactivation then does nothing.
    if (!gState)
        return;
    QJsonObject report;
    report.insert("language", gState->language);
    report.insert("bundleOpened", gState->bundle != nullptr);
    report.insert("stringTableOpened", gState->stringTableOpened);
    XTDocID doc = -1;
    XTDocRef ref = nullptr;
    XTViewRef view = nullptr;
    call<XTOp::docCurrentID>(&doc);
    // Without a layout or its view there is nothing to walk. This leaves before the display
    // setting is touched, and no report is written.
    if (call<XTOp::docRef>(doc, &ref) != XT_NOERR || call<XTOp::docView>(ref, &view) != XT_NOERR)
        return;
    // The view's own setting is kept here and put back after both walks.
    std::uint8_t showMasters = 0;
    call<XTOp::displayGetShowMasters>(view, &showMasters);
    QJsonArray boxes;
    // Master display is switched on for the walk over the master spreads and off for the walk over
    // the layout's spreads.
    call<XTOp::displaySetShowMasters>(view, std::uint8_t(1));
    std::int16_t masters = 0;
    call<XTOp::masterSpreadCount>(ref, &masters);
    // Spreads count from 1. Master boxes are walked with flag 1 and carry their spread's number;
    // the layout's boxes below use 0 for both.
    for (std::int16_t m = 1; m <= masters; ++m)
        walk(m, 1, m, doc, boxes);
    call<XTOp::displaySetShowMasters>(view, std::uint8_t(0));
    std::int16_t spreads = 0;
    call<XTOp::spreadCount>(ref, &spreads);
    for (std::int16_t s = 1; s <= spreads; ++s)
        walk(s, 0, 0, doc, boxes);
    call<XTOp::displaySetShowMasters>(view, showMasters);

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/XTTest");
    QDir().mkpath(folder);
    XTFilterID filter = 0;
    // When the filter is missing no export is tried: the boxes are marked as not exported and the
    // failure is reported once.
    const bool haveFilter = call<XTOp::filterFind>(FourCC("PNGf"), &filter) == XT_NOERR;
    bool reported = false;
    for (auto entry = boxes.begin(); entry != boxes.end(); ++entry) {
        // This is a copy of the array's element, so it has to be assigned back at the end of the
        // round for "exported" to reach the report.
        QJsonObject box = entry->toObject();
        // Box 12, for example, is exported to box_12.png.
        const boxid id = boxid(box.value("box").toInteger());
        const bool exported
            = haveFilter && exportBox(id, filter, folder + QStringLiteral("/box_%1.png").arg(id));
        box.insert("exported", exported);
        // If the second and the fifth box fail, only the second leads to a report.
        if (!exported && !reported) {
            call<XTOp::errorReport>(std::int16_t(-36));
            reported = true;
        }
        *entry = box;
    }
    call<XTOp::fileBatchRenamed>(0, 0);
    report.insert("boxes", boxes);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a reader of
    // probe.json does not meet a half-written report.
    QSaveFile file(folder + QStringLiteral("/probe.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(report).toJson());
        file.commit();
    }
}

// Ties the two menu callbacks to an object's lifetime: the constructor registers them with this
// object as their target, and the destructor takes them back so that the host does not call into a
// deleted object.
class ProbeMenu {
public:
    ProbeMenu()
    {
        QXPXTCallback& callbacks = QXPXTCallback::sharedInstance();
        add_ = callbacks.registerCallback(
            kXTensionID, XT_CB_ADDMENUS, 1, 200, this, &ProbeMenu::addMenus);
        update_ = callbacks.registerCallback(
            kXTensionID, XT_CB_UPDATEMENUS, 7, 200, this, &ProbeMenu::updateMenus);
    }
    ~ProbeMenu()
    {
        QXPXTCallback::sharedInstance().unRegisterCallback(add_);
        QXPXTCallback::sharedInstance().unRegisterCallback(update_);
    }

    // Answers -1 when the host's item or its submenu is absent or no menu ID is given; otherwise
    // the result of registering the item.
    XTError addMenus(void* cbparam)
    {
        // Both casts are unchecked: the parameter must be a menu record whose menubar is a
        // QMenuBar.
        auto* bar = static_cast<QMenuBar*>(static_cast<xtmenurec*>(cbparam)->menubar);
        QAction* tagged = menuItemWithTag(bar, kHostMenuTag);
        QMenu* submenu = tagged ? tagged->menu() : nullptr;
        std::int16_t menuID = 0;
        if (!submenu || call<XTOp::menuNewID>(&menuID) != XT_NOERR)
            return -1;
        // The submenu owns the new action; item_ merely points to it.
        item_ = submenu->addAction(QStringLiteral("XTTest Probe"));
        // The same ID goes on the action as its tag and to menuRegisterItem below, so the two must
        // agree.
        setMenuItemTag(item_, menuID);
        item_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F13));
        // The action is also the connection's context and the lambda captures nothing, so a click
        // does not depend on this ProbeMenu.
        QObject::connect(item_, &QAction::triggered, item_, [] { probe(); });
        return call<XTOp::menuRegisterItem>(kXTensionID, 0, 0, menuID);
    }

    XTError updateMenus(void*)
    {
        // Stays -1 when the host sets no layout, which disables the item; an ID of 0 counts as
        // open.
        XTDocID doc = -1;
        call<XTOp::docCurrentID>(&doc);
        if (item_)
            item_->setEnabled(doc >= 0);
        return XT_NOERR;
    }

private:
    QXPXTCallbackRegistration* add_ = nullptr;
    QXPXTCallbackRegistration* update_ = nullptr;
    QAction* item_ = nullptr;
};

// Undoes set-up in reverse: the menu's callbacks go first, then the bundle, whose closing still
// needs the bound groups, and the State last. A second call finds gState null and does nothing.
XTError deactivate(void*)
{
    if (gState) {
        gState->menu.reset();
        if (gState->bundle)
            call<XTOp::xrmCloseBundle>(gState->bundle);
        delete gState;
        gState = nullptr;
    }
    return XT_NOERR;
}

// Keeps the new language for the next probe's report.
XTError setLanguage(void* cbparam)
{
    if (gState)
        gState->language = static_cast<xtsetlanguagerec*>(cbparam)->language;
    return XT_NOERR;
}

// The other XTensions' groups; false when one is missing.
bool bindOtherXTensions()
{
    // Both are overwritten by call after call. The callback code's value is not used; what counts
    // is that the host knows the XTension.
    std::uint32_t group = 0;
    std::int32_t code = 0;
    // Asks the host for the XTension's function group and binds it to the given slot; both steps
    // must succeed.
    const auto bind = [&](XTensionID xtension, XTGroup into) {
        return call<XTOp::setupFunctionGroup>(xtension, &group) == XT_NOERR
            && gState->groups.bindGroup(into, group) == XT_NOERR;
    };
    if (!bind(XT_TABLE_XTENSION, XTGroup::tableXT)
        || call<XTOp::setupBaseCallbackCode>(XT_TABLE_XTENSION, &code) != XT_NOERR)
        return false;
    if (!bind(XT_DROPSHADOW_XTENSION, XTGroup::dropShadowXT)
        || call<XTOp::setupBaseCallbackCode>(XT_DROPSHADOW_XTENSION, &code) != XT_NOERR)
        return false;
    // The layers XTension is asked for under two IDs, one for its callbacks and one for its
    // functions.
    if (call<XTOp::setupBaseCallbackCode>(XT_LAYERS_CALLBACK_XTENSION, &code) != XT_NOERR
        || !bind(XT_LAYERS_GROUP_XTENSION, XTGroup::layersUI))
        return false;
    if (call<XTOp::setupFunctionGroup>(XT_CM_GROUP_XTENSION, &group) != XT_NOERR)
        return false;
    // The order is part of the contract: the host gives one base group and these four follow it.
    // With a base of 40, cmCore is bound to 40 and cmProfile to 43.
    const XTGroup cmGroups[]
        = { XTGroup::cmCore, XTGroup::cmOutputSetup, XTGroup::cmSourceSetup, XTGroup::cmProfile };
    for (std::uint32_t i = 0; i < 4; ++i) {
        if (gState->groups.bindGroup(cmGroups[i], group + i) != XT_NOERR)
            return false;
    }
    return call<XTOp::setupBaseCallbackCode>(XT_CM_CORE_CALLBACK_XTENSION, &code) == XT_NOERR;
}

// A failure here does not refuse activation; it shows up in the report as "bundleOpened" or
// "stringTableOpened".
void openResources()
{
    Str255 identifier;
    // The identifier passes through a Pascal string, with its length in the first byte, so that
    // stringFromPascal is exercised too.
    QStringToPascal(QStringLiteral("com.orvella.test.XTTest.Bundle"), identifier);
    QXStringRef bundleID = nullptr;
    call<XTOp::stringFromPascal>(identifier, &bundleID);
    call<XTOp::xrmOpenBundle>(bundleID, std::uint8_t(1), &gState->bundle);
    QXStringRef table = hostString(QStringLiteral("Test.strings"));
    // The string table is asked for only when there is a bundle to look in.
    gState->stringTableOpened
        = gState->bundle && call<XTOp::xrmOpenStringTable>(gState->bundle, table) == XT_NOERR;
    call<XTOp::stringRelease>(table);
    call<XTOp::stringRelease>(bundleID);
}

// Called by the host after activation. The order matters: the record is initialised, the State
// made, the groups bound, and only then are host operations called.
XTError setUp(void* cbparam)
{
    auto* record = static_cast<xtsetuprec*>(cbparam);
    if (initsetuprecord(record, 5, 193, XT_KIT7_SETUP) != XT_NOERR)
        return XT_REFUSE_ACTIVATION;
    // Must exist before bindOtherXTensions, which reaches the host through gState.
    gState = new State;
    gState->groups.bindSetup(*record);
    // One missing group refuses the activation, and the State is dropped so that later callbacks
    // find gState null.
    if (!gState->groups.bindKitGroups() || !bindOtherXTensions()) {
        delete gState;
        gState = nullptr;
        return XT_REFUSE_ACTIVATION;
    }
    openResources();
    call<XTOp::setupRegisterCallback>(XT_CB_DEACTIVATE, &deactivate, 1u, 200, 0);
    call<XTOp::setupRegisterCallback>(XT_CB_SETLANGUAGE, &setLanguage, 1u, 200, 0);
    call<XTOp::appLanguage>(&gState->language);
    // Made last, when the groups its callbacks call through are bound.
    gState->menu = std::make_unique<ProbeMenu>();
    return XT_NOERR;
}

} // namespace

// The entry point, exported unmangled so that the host can find it by name. It checks the version
// and registers setUp; nothing else of the host is used until setUp runs.
extern "C" __attribute__((visibility("default"))) XTError XTActivateCallback(xtactivaterec* record)
{
    if (!record->versioncheck(record, kXTensionID, 0, 5, XTTEST_KIT_WORD, 0))
        return XT_REFUSE_ACTIVATION;
    if (record->registersetup(record, &setUp, 1, 200, 0) != XT_NOERR)
        return XT_REFUSE_ACTIVATION;
    record->setxtensionpriority(record, 200);
    return XT_NOERR;
}
