/*
 * Wraps the host's numbered operations in typed methods, so that other code deals with optionals,
 * Qt strings and owning holders, not with output pointers and error codes. Most queries go through
 * answer, which turns a refusal into an empty optional; the methods then pass that on or replace
 * it with a neutral value such as 0, null or false. Strings from the host pass through takeString,
 * and strings for the host are made by makeString. Commands return the host's error code for the
 * caller to judge.
 */
#include "xtension/common/XTHost.h"

#include "platform/carbon/MacTypes.h"

#include <vector>

namespace xtension {

using xtkit::XTOp;

namespace {

// Most names fit at once; a longer string is asked again with room for all of it.
constexpr std::int32_t kFirstStringCapacity = 256;

// One output of an operation, when the host answers success.
template <XTOp op, class T, class... Args>
std::optional<T> answer(const XTHost& host, Args&&... args)
{
    // The output goes last in the argument list, so this fits only operations with a single output
    // in that place. It starts out zeroed, and whatever the host wrote is dropped unless the call
    // succeeded.
    T value {};
    if (host.call<op>(std::forward<Args>(args)..., &value) != XT_NOERR)
        return std::nullopt;
    return value;
}

} // namespace

XTHost::XTHost(const xtkit::XTKitVersion& kit)
    : groups_(kit)
{
}

XTError XTHost::registerCallback(std::int32_t code, XTCallbackProc proc) const
{
    return call<XTOp::setupRegisterCallback>(code, proc, 1u, 200, 0);
}

std::optional<std::uint32_t> XTHost::functionGroupOf(XTensionID xtension) const
{
    return answer<XTOp::setupFunctionGroup, std::uint32_t>(*this, xtension);
}

std::optional<std::int32_t> XTHost::baseCallbackCodeOf(XTensionID xtension) const
{
    return answer<XTOp::setupBaseCallbackCode, std::int32_t>(*this, xtension);
}

HostString XTHost::makeString(const QString& text) const
{
    QXStringRef string = nullptr;
    // The length is in UTF-16 units, not characters: one character outside the basic plane counts
    // as 2.
    if (call<XTOp::stringFromUTF16>(reinterpret_cast<const std::uint16_t*>(text.utf16()),
            std::int32_t(text.size()), &string)
        != XT_NOERR)
        return {};
    return HostString(*this, string);
}

HostString XTHost::makeStringFromPascal(ConstStr255Param pascal) const
{
    QXStringRef string = nullptr;
    if (call<XTOp::stringFromPascal>(pascal, &string) != XT_NOERR)
        return {};
    return HostString(*this, string);
}

// Copies a host string into a QString and holds the host's string for the length of the call, so
// callers pass a reference they have just received and do not use it again. An empty string gives
// nullopt just as a refusal does, so callers cannot tell an unnamed object from a failed request.
std::optional<QString> XTHost::takeString(QXStringRef string) const
{
    if (!string)
        return std::nullopt;
    // Held before the first request, so every return below lets go of it.
    const HostString held(*this, string);
    std::vector<std::uint16_t> buffer(kFirstStringCapacity);
    std::int32_t length = 0;
    XTError error
        = call<XTOp::stringToUTF16>(string, buffer.data(), std::int32_t(buffer.size()), &length);
    // The host reports the full length even when the buffer is too short: for a string of 300
    // units the first call has room for 256, then the buffer grows to 300 and the string is asked
    // for again. The upper limit keeps a wild length from causing a huge allocation.
    if (error == XT_NOERR && length > std::int32_t(buffer.size())
        && length <= kMaxHostStringLength) {
        buffer.resize(std::size_t(length));
        // length is written anew here, so the check below judges the second answer and not the
        // first.
        error = call<XTOp::stringToUTF16>(string, buffer.data(), length, &length);
    }
    // Only what the buffer holds is read, whatever length the host claims.
    if (error != XT_NOERR || length <= 0 || length > std::int32_t(buffer.size()))
        return std::nullopt;
    // The length is passed along, so the buffer needs no terminating zero.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

std::optional<bool> XTHost::isEmptyString(QXStringRef string) const
{
    // The host answers with a byte; anything but 0 counts as true. A refusal stays distinct from
    // false, and relinkBox depends on that.
    const auto empty = answer<XTOp::stringIsEmpty, std::uint8_t>(*this, string);
    return empty ? std::optional(*empty != 0) : std::nullopt;
}

XTError XTHost::copyPascal(
    ConstStr255Param source, StringPtr destination, std::int32_t capacity) const
{
    return call<XTOp::numstrCopyPascal>(source, destination, capacity);
}

XTHandle XTHost::openResourceBundle(QXStringRef identifier, std::uint8_t flags) const
{
    // A refused request gives null, so callers test the handle and get no error code.
    return answer<XTOp::xrmOpenBundle, XTHandle>(*this, identifier, flags).value_or(nullptr);
}

XTError XTHost::closeResourceBundle(XTHandle bundle) const
{
    return call<XTOp::xrmCloseBundle>(bundle);
}

XTError XTHost::openStringTable(XTHandle bundle, QXStringRef table) const
{
    return call<XTOp::xrmOpenStringTable>(bundle, table);
}

std::optional<std::int16_t> XTHost::language() const
{
    return answer<XTOp::appLanguage, std::int16_t>(*this);
}

std::optional<std::int16_t> XTHost::newMenuID() const
{
    return answer<XTOp::menuNewID, std::int16_t>(*this);
}

XTError XTHost::registerMenuItem(XTensionID owner, std::int32_t command, std::int16_t menuID) const
{
    return call<XTOp::menuRegisterItem>(owner, command, 0, menuID);
}

// A refusal becomes -1, as it does in currentProject.
XTDocID XTHost::currentDocID() const
{
    return answer<XTOp::docCurrentID, XTDocID>(*this).value_or(-1);
}

XTDocRef XTHost::docRef(XTDocID doc) const
{
    return answer<XTOp::docRef, XTDocRef>(*this, doc).value_or(nullptr);
}

std::optional<XTDocID> XTHost::docIDOfRef(XTDocRef ref) const
{
    return answer<XTOp::docIDOfRef, XTDocID>(*this, ref);
}

// Null when the host refuses; the document scan takes that to mean no open layout.
XTViewRef XTHost::docView(XTDocRef ref) const
{
    return answer<XTOp::docView, XTViewRef>(*this, ref).value_or(nullptr);
}

XTError XTHost::makeDocCurrent(XTDocID doc) const
{
    return call<XTOp::docMakeCurrent>(doc);
}

XTProjectRef XTHost::currentProject() const
{
    return answer<XTOp::projectCurrent, XTProjectRef>(*this).value_or(-1);
}

std::optional<QString> XTHost::projectName(XTProjectRef project) const
{
    const auto name = answer<XTOp::projectName, QXStringRef>(*this, project);
    // takeString is called only after a successful answer, since otherwise there is no string to
    // take over. The other name, label and path queries follow the same pattern.
    return name ? takeString(*name) : std::nullopt;
}

std::optional<std::int32_t> XTHost::projectLayoutCount(XTProjectRef project) const
{
    return answer<XTOp::projectLayoutCount, std::int32_t>(*this, project);
}

XTDocRef XTHost::projectLayout(XTProjectRef project, std::int32_t index) const
{
    return answer<XTOp::projectLayout, XTDocRef>(*this, project, index).value_or(nullptr);
}

std::optional<QString> XTHost::layoutName(XTDocRef layout) const
{
    const auto name = answer<XTOp::projectLayoutName, QXStringRef>(*this, layout);
    return name ? takeString(*name) : std::nullopt;
}

std::optional<DocumentUnits> XTHost::units(XTDocRef ref) const
{
    DocumentUnits units;
    // Both units come from one call, so the caller gets the pair or nothing, never one unit alone.
    if (call<XTOp::prefsUnits>(ref, &units.horizontal, &units.vertical) != XT_NOERR)
        return std::nullopt;
    return units;
}

std::optional<bool> XTHost::showsMasterPages(XTViewRef view) const
{
    const auto shown = answer<XTOp::displayGetShowMasters, std::uint8_t>(*this, view);
    // A refusal is kept apart from "off", leaving the choice to the caller; the document scan
    // takes it as off.
    return shown ? std::optional(*shown != 0) : std::nullopt;
}

XTError XTHost::setShowsMasterPages(XTViewRef view, bool shown) const
{
    return call<XTOp::displaySetShowMasters>(view, std::uint8_t(shown));
}

XTError XTHost::showMaster(XTViewRef view, std::int16_t index) const
{
    return call<XTOp::masterShow>(view, index);
}

std::int16_t XTHost::masterSpreadCount(XTDocRef ref) const
{
    // 0 on refusal, as for spreads and pages, so a loop from 1 up to the count does not run at
    // all.
    return answer<XTOp::masterSpreadCount, std::int16_t>(*this, ref).value_or(0);
}

std::int16_t XTHost::spreadCount(XTDocRef ref) const
{
    return answer<XTOp::spreadCount, std::int16_t>(*this, ref).value_or(0);
}

std::int16_t XTHost::pageCount(XTDocRef ref) const
{
    return answer<XTOp::pageCount, std::int16_t>(*this, ref).value_or(0);
}

std::optional<xtpagenumdata> XTHost::pageNumberData(XTViewRef view, std::int16_t page) const
{
    return answer<XTOp::pageNumberData, xtpagenumdata>(*this, view, page);
}

boxid XTHost::firstBox(std::int16_t spread, std::int16_t flags) const
{
    // 0 stands both for an empty spread and for a refused request, and either one ends a walk over
    // the boxes.
    return answer<XTOp::boxFirst, boxid>(*this, spread, flags).value_or(0);
}

boxid XTHost::nextBox(boxid box, std::int16_t flags) const
{
    // flags should be the same as those given to firstBox, or the walk would change its choice of
    // layers midway.
    return answer<XTOp::boxNext, boxid>(*this, box, flags).value_or(0);
}

boxid XTHost::currentBox() const
{
    return answer<XTOp::boxCurrent, boxid>(*this).value_or(0);
}

XTError XTHost::makeBoxCurrent(boxid box) const
{
    return call<XTOp::boxMakeCurrent>(box);
}

XTError XTHost::showBox(boxid box) const
{
    return call<XTOp::boxShow>(box);
}

// The host allocates a record for the request. It is copied by value and disposed of before
// returning, so the caller owns its copy, and changes to that copy do not reach the host.
std::optional<xtboxrec> XTHost::boxRecord(boxid box) const
{
    xtboxrec* record = nullptr;
    // A success that delivers no record counts as a refusal, as the pointer is read right below.
    if (call<XTOp::boxRecordCopy>(0, box, 0, &record) != XT_NOERR || !record)
        return std::nullopt;
    const xtboxrec copy = *record;
    // Comes after the copy, since the host's record must not be touched once disposed of.
    call<XTOp::boxRecordDispose>(record, std::uint8_t(1));
    return copy;
}

// Edits a box in four steps: fetch the host's record, let change alter it in place, write it back,
// dispose of it. The reference given to change is good only during that call and must not be kept.
XTError XTHost::changeBoxRecord(boxid box, const std::function<void(xtboxrec&)>& change) const
{
    xtboxrec* record = nullptr;
    const XTError copied = call<XTOp::boxRecordCopy>(0, box, 0, &record);
    if (copied != XT_NOERR)
        return copied;
    // The host reported success but gave no record, so returning its code would tell the caller
    // that the box had been changed.
    if (!record)
        return paramErr;
    change(*record);
    const XTError written = call<XTOp::boxRecordWrite>(record, box, 0, 0);
    // Disposed of whether or not the write succeeded. The caller gets the result of the write, as
    // that decides whether the box changed.
    call<XTOp::boxRecordDispose>(record, std::uint8_t(1));
    return written;
}

std::optional<xtboxpagedata> XTHost::boxPageData(boxid box) const
{
    return answer<XTOp::boxPageData, xtboxpagedata>(*this, box);
}

std::optional<XTDocID> XTHost::boxDocument(boxid box) const
{
    return answer<XTOp::boxDocument, XTDocID>(*this, box);
}

std::optional<QString> XTHost::boxPageLabel(boxid box) const
{
    const auto label = answer<XTOp::boxPageLabel, QXStringRef>(*this, box);
    return label ? takeString(*label) : std::nullopt;
}

bool XTHost::isGroup(boxid box) const
{
    // A refusal reads as no, so callers cannot tell it from a box that is no group. The other
    // plain yes-or-no queries about boxes and files work alike.
    return answer<XTOp::infoIsGroup, std::uint8_t>(*this, box).value_or(0) != 0;
}

bool XTHost::isMultipleSelection(boxid box) const
{
    return answer<XTOp::infoIsMultipleSelection, std::uint8_t>(*this, box).value_or(0) != 0;
}

bool XTHost::hasPicture(boxid box) const
{
    return answer<XTOp::infoHasPicture, std::uint8_t>(*this, box).value_or(0) != 0;
}

boxid XTHost::groupParent(boxid box) const
{
    // 0 when the host refuses, so a climb through nested groups can stop at 0.
    return answer<XTOp::infoGroupParent, boxid>(*this, box).value_or(0);
}

XTError XTHost::reportError(std::int16_t error) const
{
    return call<XTOp::errorReport>(error);
}

XTError XTHost::reimportPicture(boxid box, std::int16_t flags) const
{
    return call<XTOp::pictureReimport>(box, flags);
}

XTPictureRef XTHost::pictureOfBox(boxid box) const
{
    return answer<XTOp::pictureOfBox, XTPictureRef>(*this, box).value_or(nullptr);
}

std::optional<std::uint32_t> XTHost::pictureColorSpace(XTPictureRef picture) const
{
    return answer<XTOp::pictureColorSpace, std::uint32_t>(*this, picture);
}

std::optional<bool> XTHost::pictureFlag(XTPictureRef picture) const
{
    const auto flag = answer<XTOp::pictureFlag, std::uint8_t>(*this, picture);
    return flag ? std::optional(*flag != 0) : std::nullopt;
}

std::optional<XTFixed> XTHost::pictureResolution(XTPictureRef picture) const
{
    // Passed on in the host's fixed-point form, as is the rectangle from pictureBounds; converting
    // is left to the caller.
    return answer<XTOp::pictureResolution, XTFixed>(*this, picture);
}

std::optional<std::uint32_t> XTHost::pictureFileType(XTPictureRef picture) const
{
    return answer<XTOp::pictureFileType, std::uint32_t>(*this, picture);
}

std::optional<std::int64_t> XTHost::pictureDate(XTPictureRef picture) const
{
    return answer<XTOp::pictureDate, std::int64_t>(*this, picture);
}

HostFile XTHost::pictureFile(XTPictureRef picture) const
{
    // A refusal gives a HostFile around a null reference, so the result has to be tested before
    // its file is used.
    return HostFile(*this, answer<XTOp::pictureFile, XTFileRef>(*this, picture).value_or(nullptr));
}

std::optional<xtfixedrect> XTHost::pictureBounds(XTPictureRef picture) const
{
    return answer<XTOp::pictureBounds, xtfixedrect>(*this, picture);
}

// The operation has two outputs, so answer does not fit. Only the kind is wanted, but the string
// that comes with it has to be taken over too.
std::optional<std::int16_t> XTHost::pictureSourceKind(XTPictureRef picture) const
{
    std::int16_t kind = 0;
    QXStringRef source = nullptr;
    const XTError error = call<XTOp::pictureSourceKind>(picture, &kind, &source);
    // Wrapped before the error is looked at, so a string delivered along with an error is let go
    // of as well.
    const HostString released(*this, source);
    if (error != XT_NOERR)
        return std::nullopt;
    return kind;
}

std::optional<std::int16_t> XTHost::pictureLinkStatus(XTPictureRef picture) const
{
    return answer<XTOp::pictureLinkStatus, std::int16_t>(*this, picture);
}

HostFile XTHost::fileFromPath(const QString& posixPath) const
{
    // Kept in a local so that the host's string lives until the file has been made from it.
    const HostString path = makeString(posixPath);
    if (!path)
        return {};
    return HostFile(
        *this, answer<XTOp::fileFromPath, XTFileRef>(*this, path.get()).value_or(nullptr));
}

std::optional<std::int64_t> XTHost::fileSize(XTFileRef file) const
{
    return answer<XTOp::fileSize, std::int64_t>(*this, file);
}

std::optional<QString> XTHost::fileHFSPath(XTFileRef file) const
{
    // nullopt covers a refused request, an empty path and a text that could not be read.
    const auto path = answer<XTOp::fileHFSPath, QXStringRef>(*this, file);
    return path ? takeString(*path) : std::nullopt;
}

bool XTHost::fileUsable(XTFileRef file) const
{
    return answer<XTOp::fileUsable, std::uint8_t>(*this, file).value_or(0) != 0;
}

XTError XTHost::fileBatchRenamed() const
{
    return call<XTOp::fileBatchRenamed>(0, 0);
}

std::optional<XTFilterID> XTHost::exportFilter(std::uint32_t fileType) const
{
    return answer<XTOp::filterFind, XTFilterID>(*this, fileType);
}

XTError XTHost::exportBox(XTFilterID filter, boxid box, XTFileRef destination) const
{
    return call<XTOp::filterExportBox>(filter, box, destination);
}

// Links the box to another file in three steps: path to host string, host string to URI, URI to
// relink. The first step that fails ends it with its own code, and two codes of this class mark
// failures that come before any URI is made, so XT_NOERR is returned only when the host accepted
// the relink itself.
XTError XTHost::relinkBox(boxid box, const QString& posixPath) const
{
    const HostString path = makeString(posixPath);
    if (!path)
        return kRelinkNoHostString;
    // A path the host holds as empty names no file: nothing is sent, and it is no success.
    if (isEmptyString(path.get()).value_or(true))
        return kRelinkEmptyHostString;
    XTURIRef uri = nullptr;
    const XTError made = call<XTOp::uriFromPath>(path.get(), &uri);
    if (made != XT_NOERR)
        return made;
    // Holds the URI until the relink call has returned; made any later, an early return could
    // leave it behind.
    const HostURI held(*this, uri);
    return call<XTOp::filterRelink>(box, uri, nullptr);
}

std::optional<bool> XTHost::systemFlag() const
{
    const auto flag = answer<XTOp::systemFlag, std::uint8_t>(*this);
    return flag ? std::optional(*flag != 0) : std::nullopt;
}

XTError XTHost::setSystemFlag(bool value) const
{
    return call<XTOp::systemSetFlag>(std::uint8_t(value));
}

bool XTHost::isShadowBox(boxid box) const
{
    return answer<XTOp::shadowIsShadowBox, std::uint8_t>(*this, box).value_or(0) != 0;
}

std::optional<XTLayerID> XTHost::layerOfBox(boxid box) const
{
    return answer<XTOp::layerOfBox, XTLayerID>(*this, box);
}

// A layer is looked up within a document, so doc has to be the one the layer ID came from, such as
// boxDocument and layerOfBox asked for the same box.
std::optional<QString> XTHost::layerName(XTDocID doc, XTLayerID layer) const
{
    const auto name = answer<XTOp::layerName, QXStringRef>(*this, doc, layer);
    return name ? takeString(*name) : std::nullopt;
}

std::optional<xtcmcolorinfo> XTHost::colorInfo(boxid box) const
{
    return answer<XTOp::cmColorInfo, xtcmcolorinfo>(*this, box);
}

} // namespace xtension
