// Pictures, files, export filters and URIs.
#include "platform/filemanager/HFSPath.h"
#include "platform/filemanager/Paths.h"
#include "sim/common/FileStamp.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/model/BoxImage.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "sim/quarkxpress/model/PictureImport.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace sim::quarkxpress {

namespace {

// The id filterFind() hands out and the one filterExportBox() accepts.
constexpr XTFilterID kPNGFilter = 1;

// Converts to 16.16 fixed point, rounding to the nearest step: 1.5 becomes 98304 and 72 becomes
// 4718592.
XTFixed fixed(double value)
{
    return XTFixed(std::lround(value * 65536.0));
}

// Null when no layout is current, when the id is unknown in it, or when the box is of another
// kind. Callers turn all three into kParamErr.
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
template <class Answer, class... Outputs>
XTError askPicture(HostOp op, XTPictureRef picture, Answer answer, Outputs*... outputs)
{
    return serveFound(
        HostCall(op, boxid(reinterpret_cast<quintptr>(picture))), kParamErr,
        [&](QuarkXPressHost& host) { return pictureOf(host, picture); }, answer, outputs...);
}

// Reads the picture's file again and updates the picture in place. The flags are handed to
// HostCall and do not alter the import.
XTError pictureReimport(boxid box, std::int16_t flags)
{
    return HostCall(HostOp::pictureReimport, box, flags).serve([&](QuarkXPressHost& host) {
        Box* found = pictureBox(host, box);
        // A pasted picture has no file to read again. An embedded one passes this test and then
        // needs its file on disk like a linked one.
        if (!found || !found->picture || found->picture->source == PictureSource::pasted)
            return kParamErr;
        if (!QFileInfo(found->picture->path).isFile())
            return kFileNotFoundErr;
        const std::optional<ImportedPicture> imported = importPicture(found->picture->path);
        if (!imported)
            return kCannotImportErr;
        // Reached only after a successful import, so a missing or unreadable file leaves the old
        // picture as it was.
        takeImport(*found->picture, *imported);
        host.noteDocumentsChanged();
        return XT_NOERR;
    });
}

XTError pictureOfBox(boxid box, XTPictureRef* picture)
{
    return serveFound(
        HostCall(HostOp::pictureOfBox, box), kParamErr,
        [&](QuarkXPressHost& host) { return pictureBox(host, box); },
        [&](QuarkXPressHost&, const Box& b) {
            // An empty picture box is a success with a null reference; a box of another kind, or
            // none, is kParamErr.
            return b.picture ? reinterpret_cast<XTPictureRef>(quintptr(box)) : nullptr;
        },
        picture);
}

XTError pictureColorSpace(XTPictureRef picture, std::uint32_t* space)
{
    return askPicture(
        HostOp::pictureColorSpace, picture,
        [](QuarkXPressHost&, const Picture& p) { return p.colorSpace; }, space);
}

XTError pictureFlag(XTPictureRef picture, std::uint8_t* flag)
{
    // The flag is 1 while the picture's importPending is set and 0 otherwise.
    return askPicture(
        HostOp::pictureFlag, picture,
        [](QuarkXPressHost&, const Picture& p) { return std::uint8_t(p.importPending); }, flag);
}

XTError pictureResolution(XTPictureRef picture, XTFixed* dpi)
{
    return askPicture(
        HostOp::pictureResolution, picture,
        [](QuarkXPressHost&, const Picture& p) { return fixed(p.resolution); }, dpi);
}

XTError pictureFileType(XTPictureRef picture, std::uint32_t* type)
{
    return askPicture(
        HostOp::pictureFileType, picture,
        [](QuarkXPressHost&, const Picture& p) { return p.fileType; }, type);
}

XTError pictureDate(XTPictureRef picture, std::int64_t* seconds1904)
{
    return askPicture(
        HostOp::pictureDate, picture,
        [](QuarkXPressHost&, const Picture& p) {
            // A picture without a valid time answers 0, the value the file record also uses for no
            // date.
            return p.modified.isValid() ? secondsSince1904(p.modified) : std::int64_t(0);
        },
        seconds1904);
}

XTError pictureFile(XTPictureRef picture, XTFileRef* file)
{
    return askPicture(
        HostOp::pictureFile, picture,
        [](QuarkXPressHost& host, const Picture& p) {
            // A picture without a path succeeds with a null file. Otherwise the handle comes from
            // the table that fileRelease() gives it back to.
            return p.path.isEmpty() ? XTFileRef(nullptr) : host.handles().files.make(p.path);
        },
        file);
}

XTError pictureBounds(XTPictureRef picture, xtfixedrect* bounds)
{
    return askPicture(
        HostOp::pictureBounds, picture,
        [](QuarkXPressHost&, const Picture& p) {
            // The order is top, left, bottom, right, so height comes before width: a picture 300
            // wide and 200 high gives 0, 0, 13107200, 19660800.
            return xtfixedrect { 0, 0, fixed(p.size.height()), fixed(p.size.width()) };
        },
        bounds);
}

std::int16_t sourceKind(PictureSource source)
{
    switch (source) {
    case PictureSource::file:
        return XT_SOURCE_FILE;
    case PictureSource::embedded:
        return XT_SOURCE_EMBEDDED;
    case PictureSource::pasted:
        // Pasted pictures leave the switch and share the final return, which also covers a value
        // outside the enumeration.
        break;
    }
    return XT_SOURCE_NO_DISK_FILE;
}

XTError pictureSourceKind(XTPictureRef picture, std::int16_t* kind, QXStringRef* source)
{
    return askPicture(
        HostOp::pictureSourceKind, picture,
        [](QuarkXPressHost& host, const Picture& p) {
            // The tuple's order must match the outputs passed below, kind first and then source.
            // The source string is a handle in the strings table, holding "Clipboard" for a pasted
            // picture and the path for the others.
            return std::tuple(sourceKind(p.source),
                host.handles().strings.make(
                    p.source == PictureSource::pasted ? QStringLiteral("Clipboard") : p.path));
        },
        kind, source);
}

XTError pictureLinkStatus(XTPictureRef picture, std::int16_t* status)
{
    return askPicture(
        HostOp::pictureLinkStatus, picture,
        [](QuarkXPressHost&, const Picture& p) { return std::int16_t(linkStatus(p)); }, status);
}

XTError fileRelease(XTFileRef file)
{
    return HostCall(HostOp::fileRelease, file).serve([&](QuarkXPressHost& host) {
        // A handle the table does not know, such as one already released, is kParamErr.
        return host.handles().files.release(file) ? XT_NOERR : kParamErr;
    });
}

XTError fileSize(XTFileRef file, std::int64_t* size)
{
    return HostCall(HostOp::fileSize, file)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* path = host.handles().files.find(file);
                // An unknown handle is a parameter error; a known handle whose file cannot be
                // stamped is reported as a missing file. Handles keep only a path, so the size is
                // read from disk on each call.
                if (!path)
                    return kParamErr;
                const std::optional<FileStamp> stamp = fileStamp(*path);
                if (!stamp)
                    return kFileNotFoundErr;
                *size = stamp->size;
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

// Serves a handle of `table` to the path a host string holds: kParamErr where it holds none.
template <class Ref>
XTError handleOfPath(
    HostOp op, QXStringRef posixpath, HandleTable<Ref> HostHandles::*table, Ref* handle)
{
    return HostCall(op, posixpath)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString path = absolutePath(host, posixpath);
                if (path.isEmpty())
                    return kParamErr;
                *handle = (host.handles().*table).make(path);
                return XT_NOERR;
            },
            handle);
}

XTError fileFromPath(QXStringRef posixpath, XTFileRef* file)
{
    return handleOfPath(HostOp::fileFromPath, posixpath, &HostHandles::files, file);
}

XTError fileHFSPath(XTFileRef file, QXStringRef* hfspath)
{
    return HostCall(HostOp::fileHFSPath, file)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* path = host.handles().files.find(file);
                if (!path)
                    return kParamErr;
                // A bare name is its own path: a file without volume or folder.
                const std::optional<QString> hfs = path->isEmpty() || QDir::isAbsolutePath(*path)
                    ? HFSPathFromPOSIXPath(*path)
                    : *path;
                // A path with no HFS form is reported as lying on no known volume. The cast gives
                // the lambda's returns one type.
                if (!hfs)
                    return XTError(nsvErr);
                *hfspath = host.handles().strings.make(*hfs);
                return XT_NOERR;
            },
            hfspath);
}

XTError fileUsable(XTFileRef file, std::uint8_t* usable)
{
    // A known file whose path has no HFS form is a success with 0; only an unknown handle is
    // kParamErr.
    return serveFound(
        HostCall(HostOp::fileUsable, file), kParamErr,
        [&](QuarkXPressHost& host) { return host.handles().files.find(file); },
        [](QuarkXPressHost&, const QString& path) {
            return HFSPathFromPOSIXPath(path).has_value();
        },
        usable);
}

XTError fileBatchRenamed(std::int32_t reserved, std::int32_t reserved2)
{
    // Both arguments go to HostCall alone; the host is told just that a batch rename took place.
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
                // PNG is the one type with an export filter; any other code is kParamErr and
                // leaves the output unassigned here.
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
            // The folder is tested apart from the write so that its absence gets its own error:
            // for /a/b/c.png, /a/b must be a folder. The file itself need not exist.
            if (!QFileInfo(QFileInfo(*path).absolutePath()).isDir())
                return XTError(dirNFErr);
            // The format is named outright, so the file is a PNG whatever its extension. A failed
            // save becomes kIOErr.
            return renderBoxImage(*found).save(*path, "PNG") ? XT_NOERR : kIOErr;
        });
}

XTError filterRelink(boxid box, XTURIRef uri, const void* options)
{
    return HostCall(HostOp::filterRelink, box, uri, options).serve([&](QuarkXPressHost& host) {
        Box* found = pictureBox(host, box);
        const QString* path = host.handles().uris.find(uri);
        // Unlike pictureReimport(), this accepts a picture box that is still empty.
        if (!found || !path)
            return kParamErr;
        if (!QFileInfo(*path).isFile())
            return kFileNotFoundErr;
        const std::optional<ImportedPicture> imported = importPicture(*path);
        if (!imported)
            return kCannotImportErr;
        // The import goes into a new Picture that replaces the old one whole, so nothing set on
        // the old picture carries over. The options are handed to HostCall and do not influence
        // this.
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
    return handleOfPath(HostOp::uriFromPath, posixpath, &HostHandles::uris, uri);
}

XTError uriRelease(XTURIRef uri)
{
    return HostCall(HostOp::uriRelease, uri).serve([&](QuarkXPressHost& host) {
        // URI handles live in their own table, so one from fileFromPath() has to go to
        // fileRelease() instead.
        return host.handles().uris.release(uri) ? XT_NOERR : kParamErr;
    });
}

} // namespace

// The operations above have internal linkage, so these entries are how callers outside reach them;
// a new operation needs its line here too.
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
