#pragma once

// The XTension's side of every host operation it uses: the function groups set-up binds,
// called through the kit's table of slots, with each answer turned into a plain value. An
// operation the host refuses (or a group that is not bound) gives nothing, or the value the
// field keeps without an answer; outputs are read only on success. Host objects the XTension
// receives (strings, file references, URIs, box records) always go back to the host.
//
// Host strings are read into a buffer of their announced length, never more than
// kMaxHostStringLength units: a string the host answers as empty, over-long or longer than
// the buffer it filled counts as no answer.
//
// Main thread only, as the host demands.

#include "platform/carbon/PascalString.h"
#include "platform/xtkit/XTBoundGroups.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace xtension {

inline constexpr std::int32_t kMaxHostStringLength = 32767;

// Relink results of the XTension beside the host's error codes.
inline constexpr XTError kRelinkNoHostString = -1000;
inline constexpr XTError kRelinkEmptyHostString = -3; // as a relink without a new path

class XTHost;

// A host object the XTension holds, given back to the host when it goes.
template <class Ref, xtkit::XTOp release> class HostHandle {
public:
    HostHandle() = default;
    HostHandle(const XTHost& host, Ref ref)
        : host_(&host)
        , ref_(ref)
    {
    }
    ~HostHandle() { reset(); }
    HostHandle(HostHandle&& other) noexcept
        : host_(other.host_)
        , ref_(std::exchange(other.ref_, Ref {}))
    {
    }
    HostHandle& operator=(HostHandle&& other) noexcept
    {
        if (this != &other) {
            reset();
            host_ = other.host_;
            ref_ = std::exchange(other.ref_, Ref {});
        }
        return *this;
    }
    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != Ref {}; }
    // Gives the object back now; the host's answer (0 when there was nothing to give back).
    XTError reset();

private:
    const XTHost* host_ = nullptr;
    Ref ref_ {};
};

using HostString = HostHandle<QXStringRef, xtkit::XTOp::stringRelease>;
using HostFile = HostHandle<XTFileRef, xtkit::XTOp::fileRelease>;
using HostURI = HostHandle<XTURIRef, xtkit::XTOp::uriRelease>;

struct DocumentUnits {
    std::uint8_t horizontal = 0;
    std::uint8_t vertical = 0;
};

class XTHost {
public:
    explicit XTHost(const xtkit::XTKitVersion& kit);

    // Set-up binds the groups into these tables.
    xtkit::XTBoundGroups& groups() { return groups_; }

    template <xtkit::XTOp op, class... Args> XTError call(Args&&... args) const
    {
        return groups_.call<op>(std::forward<Args>(args)...);
    }

    // The set-up record's operations; valid while set-up runs.
    XTError registerCallback(std::int32_t code, XTCallbackProc proc) const;
    std::optional<std::uint32_t> functionGroupOf(XTensionID xtension) const;
    std::optional<std::int32_t> baseCallbackCodeOf(XTensionID xtension) const;

    // Host strings.
    HostString makeString(const QString& text) const;
    HostString makeStringFromPascal(ConstStr255Param pascal) const;
    // The text of a host string, which goes back to the host.
    std::optional<QString> takeString(QXStringRef string) const;
    std::optional<bool> isEmptyString(QXStringRef string) const;
    // Copies a Pascal string into a buffer of that capacity (its length byte included).
    XTError copyPascal(ConstStr255Param source, StringPtr destination, std::int32_t capacity) const;

    // Resources and the application.
    XTHandle openResourceBundle(QXStringRef identifier, std::uint8_t flags) const;
    XTError closeResourceBundle(XTHandle bundle) const;
    XTError openStringTable(XTHandle bundle, QXStringRef table) const;
    std::optional<std::int16_t> language() const;
    std::optional<std::int16_t> newMenuID() const;
    XTError registerMenuItem(XTensionID owner, std::int32_t command, std::int16_t menuID) const;

    // Documents, projects and layouts. No document is -1, no reference nullptr.
    XTDocID currentDocID() const;
    XTDocRef docRef(XTDocID doc) const;
    std::optional<XTDocID> docIDOfRef(XTDocRef ref) const;
    XTViewRef docView(XTDocRef ref) const;
    XTError makeDocCurrent(XTDocID doc) const;
    XTProjectRef currentProject() const; // -1: none
    std::optional<QString> projectName(XTProjectRef project) const;
    std::optional<std::int32_t> projectLayoutCount(XTProjectRef project) const;
    XTDocRef projectLayout(XTProjectRef project, std::int32_t index) const;
    std::optional<QString> layoutName(XTDocRef layout) const;
    std::optional<DocumentUnits> units(XTDocRef ref) const;

    // The view, spreads and pages; a count the host does not give is 0.
    std::optional<bool> showsMasterPages(XTViewRef view) const;
    XTError setShowsMasterPages(XTViewRef view, bool shown) const;
    XTError showMaster(XTViewRef view, std::int16_t index) const;
    std::int16_t masterSpreadCount(XTDocRef ref) const;
    std::int16_t spreadCount(XTDocRef ref) const;
    std::int16_t pageCount(XTDocRef ref) const;
    std::optional<xtpagenumdata> pageNumberData(XTViewRef view, std::int16_t page) const;

    // Boxes of the current layout; no box is 0.
    boxid firstBox(std::int16_t spread, std::int16_t flags) const;
    boxid nextBox(boxid box, std::int16_t flags) const;
    boxid currentBox() const;
    XTError makeBoxCurrent(boxid box) const;
    XTError showBox(boxid box) const;
    // A copy of the box's record (the host's copy is disposed at once).
    std::optional<xtboxrec> boxRecord(boxid box) const;
    // Changes the flags, angle or scales of the box's record and writes it back.
    XTError changeBoxRecord(boxid box, const std::function<void(xtboxrec&)>& change) const;
    std::optional<xtboxpagedata> boxPageData(boxid box) const;
    std::optional<XTDocID> boxDocument(boxid box) const;
    std::optional<QString> boxPageLabel(boxid box) const;
    bool isGroup(boxid box) const;
    bool isMultipleSelection(boxid box) const;
    bool hasPicture(boxid box) const;
    boxid groupParent(boxid box) const;
    XTError reportError(std::int16_t error) const;

    // Pictures; a reference is valid while its box is.
    XTError reimportPicture(boxid box, std::int16_t flags) const;
    XTPictureRef pictureOfBox(boxid box) const;
    std::optional<std::uint32_t> pictureColorSpace(XTPictureRef picture) const;
    std::optional<bool> pictureFlag(XTPictureRef picture) const;
    std::optional<XTFixed> pictureResolution(XTPictureRef picture) const;
    std::optional<std::uint32_t> pictureFileType(XTPictureRef picture) const;
    std::optional<std::int64_t> pictureDate(XTPictureRef picture) const; // seconds since 1904
    HostFile pictureFile(XTPictureRef picture) const;
    std::optional<xtfixedrect> pictureBounds(XTPictureRef picture) const;
    std::optional<std::int16_t> pictureSourceKind(XTPictureRef picture) const;
    std::optional<std::int16_t> pictureLinkStatus(XTPictureRef picture) const;

    // Files, filters, URIs and the system flag.
    HostFile fileFromPath(const QString& posixPath) const;
    std::optional<std::int64_t> fileSize(XTFileRef file) const;
    std::optional<QString> fileHFSPath(XTFileRef file) const;
    bool fileUsable(XTFileRef file) const;
    XTError fileBatchRenamed() const;
    std::optional<XTFilterID> exportFilter(std::uint32_t fileType) const;
    XTError exportBox(XTFilterID filter, boxid box, XTFileRef destination) const;
    // The host's answer; kRelinkNoHostString when it makes no string of the path,
    // kRelinkEmptyHostString when it makes an empty one (neither sends a relink).
    XTError relinkBox(boxid box, const QString& posixPath) const;
    std::optional<bool> systemFlag() const;
    XTError setSystemFlag(bool value) const;

    // The other XTensions.
    bool isShadowBox(boxid box) const;
    std::optional<XTLayerID> layerOfBox(boxid box) const;
    std::optional<QString> layerName(XTDocID doc, XTLayerID layer) const;
    std::optional<xtcmcolorinfo> colorInfo(boxid box) const;

private:
    xtkit::XTBoundGroups groups_;
};

template <class Ref, xtkit::XTOp release> XTError HostHandle<Ref, release>::reset()
{
    if (ref_ == Ref {})
        return XT_NOERR;
    return host_->call<release>(std::exchange(ref_, Ref {}));
}

} // namespace xtension
