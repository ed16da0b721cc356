// Pictures, files, export filters and URIs.
#include "platform/filemanager/HFSPath.h"
#include "platform/filemanager/Paths.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/model/BoxImage.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "sim/quarkxpress/model/PictureImport.h"

#include <QFileInfo>

#include <cmath>

namespace sim::quarkxpress {

namespace {

constexpr XTFilterID kPNGFilter = 1;

XTFixed fixed(double value)
{
    return XTFixed(std::lround(value * 65536.0));
}

Box* pictureBox(QuarkXPressHost& host, boxid id)
{
    Layout* layout = host.documents().currentLayout();
    Box* box = layout ? layout->findBox(id) : nullptr;
    return box && box->kind == BoxKind::picture ? box : nullptr;
}

// A picture reference is its box id.
Picture* pictureOf(QuarkXPressHost& host, XTPictureRef picture)
{
    Box* box = pictureBox(host, boxid(reinterpret_cast<quintptr>(picture)));
    return box && box->picture ? &*box->picture : nullptr;
}

// Serves a question about a picture: kParamErr for a reference to no picture.
template <class Answer, class Output>
XTError askPicture(HostOp op, XTPictureRef picture, Output* output, Answer answer)
{
    return HostCall(op, boxid(reinterpret_cast<quintptr>(picture)))
        .serve(
            [&](QuarkXPressHost& host) {
                const Picture* found = pictureOf(host, picture);
                if (!found)
                    return kParamErr;
                *output = answer(host, *found);
                return XT_NOERR;
            },
            output);
}

void takeImport(Picture& picture, const ImportedPicture& imported)
{
    picture.fileType = imported.fileType;
    picture.colorSpace = imported.colorSpace;
    picture.resolution = imported.resolution;
    picture.size = imported.size;
    picture.modified = imported.modified;
    picture.importPending = false;
}

XTError pictureReimport(boxid box, std::int16_t flags)
{
    return HostCall(HostOp::pictureReimport, box, flags).serve([&](QuarkXPressHost& host) {
        Box* found = pictureBox(host, box);
        if (!found || !found->picture || found->picture->source == PictureSource::pasted)
            return kParamErr;
        if (!QFileInfo(found->picture->path).isFile())
            return kFileNotFoundErr;
        const std::optional<ImportedPicture> imported = importPicture(found->picture->path);
        if (!imported)
            return kCannotImportErr;
        takeImport(*found->picture, *imported);
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError pictureOfBox(boxid box, XTPictureRef* picture)
{
    return HostCall(HostOp::pictureOfBox, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Box* found = pictureBox(host, box);
                if (!found)
                    return kParamErr;
                *picture = found->picture ? reinterpret_cast<XTPictureRef>(quintptr(box)) : nullptr;
                return XT_NOERR;
            },
            picture);
}

XTError pictureColorSpace(XTPictureRef picture, std::uint32_t* space)
{
    return askPicture(HostOp::pictureColorSpace, picture, space,
        [](QuarkXPressHost&, const Picture& p) { return p.colorSpace; });
}

XTError pictureFlag(XTPictureRef picture, std::uint8_t* flag)
{
    return askPicture(HostOp::pictureFlag, picture, flag,
        [](QuarkXPressHost&, const Picture& p) { return std::uint8_t(p.importPending); });
}

XTError pictureResolution(XTPictureRef picture, XTFixed* dpi)
{
    return askPicture(HostOp::pictureResolution, picture, dpi,
        [](QuarkXPressHost&, const Picture& p) { return fixed(p.resolution); });
}

XTError pictureFileType(XTPictureRef picture, std::uint32_t* type)
{
    return askPicture(HostOp::pictureFileType, picture, type,
        [](QuarkXPressHost&, const Picture& p) { return p.fileType; });
}

XTError pictureDate(XTPictureRef picture, std::int64_t* seconds1904)
{
    return askPicture(
        HostOp::pictureDate, picture, seconds1904, [](QuarkXPressHost&, const Picture& p) {
            return p.modified.isValid() ? secondsSince1904(p.modified) : std::int64_t(0);
        });
}

XTError pictureFile(XTPictureRef picture, XTFileRef* file)
{
    return askPicture(
        HostOp::pictureFile, picture, file, [](QuarkXPressHost& host, const Picture& p) {
            return p.path.isEmpty() ? XTFileRef(nullptr) : host.handles().files.make(p.path);
        });
}

XTError pictureBounds(XTPictureRef picture, xtfixedrect* bounds)
{
    return askPicture(
        HostOp::pictureBounds, picture, bounds, [](QuarkXPressHost&, const Picture& p) {
            return xtfixedrect { 0, 0, fixed(p.size.height()), fixed(p.size.width()) };
        });
}

std::int16_t sourceKind(PictureSource source)
{
    switch (source) {
    case PictureSource::file:
        return XT_SOURCE_FILE;
    case PictureSource::embedded:
        return XT_SOURCE_EMBEDDED;
    case PictureSource::pasted:
        break;
    }
    return XT_SOURCE_NO_DISK_FILE;
}

XTError pictureSourceKind(XTPictureRef picture, std::int16_t* kind, QXStringRef* source)
{
    return HostCall(HostOp::pictureSourceKind, boxid(reinterpret_cast<quintptr>(picture)))
        .serve(
            [&](QuarkXPressHost& host) {
                const Picture* found = pictureOf(host, picture);
                if (!found)
                    return kParamErr;
                *kind = sourceKind(found->source);
                *source = host.handles().strings.make(found->source == PictureSource::pasted
                        ? QStringLiteral("Clipboard")
                        : found->path);
                return XT_NOERR;
            },
            kind, source);
}

XTError pictureLinkStatus(XTPictureRef picture, std::int16_t* status)
{
    return askPicture(HostOp::pictureLinkStatus, picture, status,
        [](QuarkXPressHost&, const Picture& p) { return std::int16_t(linkStatus(p)); });
}

XTError fileRelease(XTFileRef file)
{
    return HostCall(HostOp::fileRelease, file).serve([&](QuarkXPressHost& host) {
        return host.handles().files.release(file) ? XT_NOERR : kParamErr;
    });
}

XTError fileSize(XTFileRef file, std::int64_t* size)
{
    return HostCall(HostOp::fileSize, file)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* path = host.handles().files.find(file);
                if (!path)
                    return kParamErr;
                const QFileInfo info(*path);
                if (!info.isFile())
                    return kFileNotFoundErr;
                *size = info.size();
                return XT_NOERR;
            },
            size);
}

// A host string holding an absolute POSIX path; empty when it is none.
QString absolutePath(QuarkXPressHost& host, QXStringRef path)
{
    const QString* text = host.handles().strings.find(path);
    return text ? filemanager::cleanAbsolutePath(*text) : QString();
}

XTError fileFromPath(QXStringRef posixpath, XTFileRef* file)
{
    return HostCall(HostOp::fileFromPath, posixpath)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString path = absolutePath(host, posixpath);
                if (path.isEmpty())
                    return kParamErr;
                *file = host.handles().files.make(path);
                return XT_NOERR;
            },
            file);
}

XTError fileHFSPath(XTFileRef file, QXStringRef* hfspath)
{
    return HostCall(HostOp::fileHFSPath, file)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* path = host.handles().files.find(file);
                if (!path)
                    return kParamErr;
                const std::optional<QString> hfs = HFSPathFromPOSIXPath(*path);
                if (!hfs)
                    return XTError(nsvErr);
                *hfspath = host.handles().strings.make(*hfs);
                return XT_NOERR;
            },
            hfspath);
}

XTError fileUsable(XTFileRef file, std::uint8_t* usable)
{
    return HostCall(HostOp::fileUsable, file)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* path = host.handles().files.find(file);
                if (!path)
                    return kParamErr;
                *usable = HFSPathFromPOSIXPath(*path).has_value();
                return XT_NOERR;
            },
            usable);
}

XTError fileBatchRenamed(std::int32_t reserved, std::int32_t reserved2)
{
    return HostCall(HostOp::fileBatchRenamed, reserved, reserved2)
        .serve([&](QuarkXPressHost& host) {
            host.noteBatchRename();
            return XT_NOERR;
        });
}

XTError filterFind(std::uint32_t filetype, XTFilterID* filter)
{
    return HostCall(HostOp::filterFind, filetype)
        .serve(
            [&](QuarkXPressHost&) {
                if (filetype != FourCC("PNGf"))
                    return kParamErr;
                *filter = kPNGFilter;
                return XT_NOERR;
            },
            filter);
}

XTError filterExportBox(XTFilterID filter, boxid box, XTFileRef destination)
{
    return HostCall(HostOp::filterExportBox, filter, box, destination)
        .serve([&](QuarkXPressHost& host) {
            const Box* found = pictureBox(host, box);
            const QString* path = host.handles().files.find(destination);
            if (filter != kPNGFilter || !found || !path)
                return kParamErr;
            if (!QFileInfo(QFileInfo(*path).absolutePath()).isDir())
                return XTError(dirNFErr);
            return renderBoxImage(*found).save(*path, "PNG") ? XT_NOERR : kIOErr;
        });
}

XTError filterRelink(boxid box, XTURIRef uri, const void* options)
{
    return HostCall(HostOp::filterRelink, box, uri, options).serve([&](QuarkXPressHost& host) {
        Box* found = pictureBox(host, box);
        const QString* path = host.handles().uris.find(uri);
        if (!found || !path)
            return kParamErr;
        if (!QFileInfo(*path).isFile())
            return kFileNotFoundErr;
        const std::optional<ImportedPicture> imported = importPicture(*path);
        if (!imported)
            return kCannotImportErr;
        Picture picture;
        picture.path = *path;
        takeImport(picture, *imported);
        found->picture = picture;
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError uriFromPath(QXStringRef posixpath, XTURIRef* uri)
{
    return HostCall(HostOp::uriFromPath, posixpath)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString path = absolutePath(host, posixpath);
                if (path.isEmpty())
                    return kParamErr;
                *uri = host.handles().uris.make(path);
                return XT_NOERR;
            },
            uri);
}

XTError uriRelease(XTURIRef uri)
{
    return HostCall(HostOp::uriRelease, uri).serve([&](QuarkXPressHost& host) {
        return host.handles().uris.release(uri) ? XT_NOERR : kParamErr;
    });
}

} // namespace

void addPictureOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, pictureReimport);
    SIM_QXP_SLOT(tables, pictureOfBox);
    SIM_QXP_SLOT(tables, pictureColorSpace);
    SIM_QXP_SLOT(tables, pictureFlag);
    SIM_QXP_SLOT(tables, pictureResolution);
    SIM_QXP_SLOT(tables, pictureFileType);
    SIM_QXP_SLOT(tables, pictureDate);
    SIM_QXP_SLOT(tables, pictureFile);
    SIM_QXP_SLOT(tables, pictureBounds);
    SIM_QXP_SLOT(tables, pictureSourceKind);
    SIM_QXP_SLOT(tables, pictureLinkStatus);
    SIM_QXP_SLOT(tables, fileRelease);
    SIM_QXP_SLOT(tables, fileSize);
    SIM_QXP_SLOT(tables, fileFromPath);
    SIM_QXP_SLOT(tables, fileHFSPath);
    SIM_QXP_SLOT(tables, fileUsable);
    SIM_QXP_SLOT(tables, fileBatchRenamed);
    SIM_QXP_SLOT(tables, filterExportBox);
    SIM_QXP_SLOT(tables, filterFind);
    SIM_QXP_SLOT(tables, filterRelink);
    SIM_QXP_SLOT(tables, uriFromPath);
    SIM_QXP_SLOT(tables, uriRelease);
}

} // namespace sim::quarkxpress
