// What the Carbon-era kits offer of pictures and their files beyond the version 7 kit's
// operations: the picture of a box with the flag of a picture without a file, the link status
// of those kits, the EPS information, the preview kept of a picture and its rebuilding, the
// file object's existence, folder, name, information and open test, its FSRef, and the
// value-to-text conversion.
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "sim/common/FileStamp.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/model/BoxImage.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "sim/quarkxpress/model/PictureImport.h"
#include "sim/quarkxpress/model/ValueTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include <unistd.h>

namespace sim::quarkxpress {

namespace {

// Answers questions about picture boxes, images and file objects, and imports a picture into a
// box. An operation opens a HostCall with its HostOp, works in a lambda given the host, and writes
// results through the caller's pointers while returning an XTError. Boxes are looked up in the
// current layout at the moment of the call; files, images, strings and memory blocks go through
// the host's handle tables. What pictureInfo32 makes goes back through pictureReleaseInfo, and
// images from pictureCarbonPreview or imageScaled go back through imageRelease. At the end,
// addCarbonPictureOps enters the functions in the host's tables.
const Box* pictureBoxOf(QuarkXPressHost& host, boxid32 box)
{
    const Layout* layout = host.documents().currentLayout();
    // With no current layout, or a box number of 0 or less, no lookup is made and the answer is
    // null, which the callers turn into kParamErr.
    const Box* found = layout && box > 0 ? layout->findBox(BoxId(box)) : nullptr;
    return found && found->kind == BoxKind::picture ? found : nullptr;
}

// An empty picture box is a good answer here, a null picture and a flag of 0; a box of another
// kind, or none, is kParamErr.
XTError pictureOfBox32(boxid32 box, XTPictureRef* picture, std::uint8_t* nofile)
{
    return serveFound(
        HostCall(HostOp::pictureOfBox32, box), kParamErr,
        [&](QuarkXPressHost& host) { return pictureBoxOf(host, box); },
        [](QuarkXPressHost&, const Box& b) {
            const bool held = b.picture.has_value();
            // The reference is the box's id in the shape of a pointer and must not be
            // dereferenced. Box 7 with a pasted picture gives reference 7 and flag 1, with any
            // other source 7 and 0. The tuple keeps the order of the outputs, picture then nofile.
            return std::tuple(held ? reinterpret_cast<XTPictureRef>(quintptr(b.id)) : nullptr,
                std::uint8_t(held && b.picture->source == PictureSource::pasted));
        },
        picture, nofile);
}

XTError pictureCarbonStatus(XTPictureRef picture, std::int16_t* status)
{
    // Undoes the cast of pictureOfBox32. A null reference becomes box 0, which pictureBoxOf
    // refuses, so the null given for an empty box ends as kParamErr here.
    const auto box = boxid32(reinterpret_cast<quintptr>(picture));
    return serveFound(
        HostCall(HostOp::pictureCarbonStatus, box), kParamErr,
        [&](QuarkXPressHost& host) {
            const Box* found = pictureBoxOf(host, box);
            // Points into the box's own optional, so no picture is copied; an empty box gives null
            // and so fails.
            return found && found->picture ? &*found->picture : nullptr;
        },
        [](QuarkXPressHost&, const Picture& p) { return carbonLinkStatus(p); }, status);
}

// Pascal strings of the names, one after another, each cut to 255 bytes.
QByteArray pascalStrings(const QStringList& names)
{
    QByteArray bytes;
    for (const QString& name : names) {
        // The cut comes after the conversion because the length byte counts Mac Roman bytes, not
        // QString characters. A name of 300 bytes keeps its first 255, the most that byte can
        // hold.
        const std::string text = QStringToMacRoman(name).substr(0, 255);
        // "Cyan" and "Red" become 4 C y a n 3 R e d, nine bytes in all. Nothing marks the end, so
        // a reader needs the count of names or the size of the block.
        bytes.append(char(text.size()));
        bytes.append(text.data(), qsizetype(text.size()));
    }
    return bytes;
}

// Goes by the type kept with the picture; neither the file on disk nor its extension is looked at.
bool isEPS(const Picture& picture)
{
    return picture.fileType == FourCC("EPSF") || picture.fileType == FourCC("EPSP");
}

// Fills the record with two new memory blocks, which stay with the host's handles until the caller
// passes the record to pictureReleaseInfo. The checks come before the record is cleared, so a
// refused call makes no blocks.
XTError pictureInfo32(boxid32 box, std::int32_t selector, void* info)
{
    auto* record = static_cast<xtepsinfo*>(info);
    return HostCall(HostOp::pictureInfo32, box, selector)
        .serve(
            [&](QuarkXPressHost& host) {
                const Box* found = pictureBoxOf(host, box);
                if (selector != XT_PICINFO_EPS || !found || !found->picture
                    || !isEPS(*found->picture))
                    return kParamErr;
                // An EPS picture with no noted details still succeeds, with the values of a
                // default EPSInformation.
                const EPSInformation eps = found->picture->carbon.eps.value_or(EPSInformation {});
                *record = {};
                record->flags = eps.dcsFlags;
                record->previewoffset = eps.previewOffset;
                record->previewlength = eps.previewLength;
                record->fontnames = host.handles().makeMemoryBlock(pascalStrings(eps.fonts));
                // Tells the reader how many Pascal strings to walk in colornames.
                record->colorcount = std::int32_t(eps.colors.size());
                record->colornames = host.handles().makeMemoryBlock(pascalStrings(eps.colors));
                return XT_NOERR;
            },
            record);
}

XTError pictureReleaseInfo(std::int32_t selector, void* info)
{
    return HostCall(HostOp::pictureReleaseInfo, selector).serve([&](QuarkXPressHost& host) {
        auto* record = static_cast<xtepsinfo*>(info);
        if (selector != XT_PICINFO_EPS || !record)
            return kParamErr;
        // Both results are taken before they are joined: with the two calls inside one &&
        // expression, a failure on the font names would leave the colour names undisposed.
        const bool fonts = host.handles().disposeMemoryBlock(record->fontnames);
        const bool colors = host.handles().disposeMemoryBlock(record->colornames);
        *record = {};
        return fonts && colors ? XT_NOERR : kParamErr;
    });
}

// The box as the host draws it, for a picture whose preview the project kept or the host
// redrew; drawn when asked, so it shows the picture's file as it is now.
XTError pictureCarbonPreview(boxid32 box, XTImageRef* image)
{
    return HostCall(HostOp::pictureCarbonPreview, box)
        .serve(
            [&](QuarkXPressHost& host) {
                const Box* found = pictureBoxOf(host, box);
                if (!found || !found->picture)
                    return kParamErr;
                *image = found->picture->carbon.previewKept
                    ? host.handles().images.make(renderBoxImage(*found))
                    : nullptr;
                // A picture without a kept preview is no error: the call succeeds with a null
                // image. Otherwise the image stays in the handle table until imageRelease.
                return XT_NOERR;
            },
            image);
}

// Draws nothing itself. It sets the mark that pictureCarbonPreview tests, and the drawing happens
// when that is next called.
XTError pictureCarbonRebuildPreview(boxid32 box)
{
    return HostCall(HostOp::pictureCarbonRebuildPreview, box).serve([&](QuarkXPressHost& host) {
        // The lookup of pictureBoxOf is repeated here because that one hands out a const box, and
        // this operation changes the picture.
        Layout* layout = host.documents().currentLayout();
        Box* found = layout && box > 0 ? layout->findBox(BoxId(box)) : nullptr;
        if (!found || found->kind != BoxKind::picture || !found->picture)
            return kParamErr;
        found->picture->carbon.previewKept = true;
        return XT_NOERR;
    });
}

XTError imageRelease(XTImageRef image)
{
    return HostCall(HostOp::imageRelease, image).serve([&](QuarkXPressHost& host) {
        return host.handles().images.release(image) ? XT_NOERR : kParamErr;
    });
}

XTError imageDraw(XTImageRef image, XTGrafPtr port, const xtrect* rect)
{
    return HostCall(HostOp::imageDraw, image).serve([&](QuarkXPressHost& host) {
        const QImage* found = host.handles().images.find(image);
        QPainter* painter = PainterOfPort(reinterpret_cast<GrafPtr>(port));
        // The port must be one that PainterOfPort knows a painter for; there is no drawing without
        // it.
        if (!found || !painter || !rect)
            return kParamErr;
        // QRect takes a width and a height, so the edges are subtracted: left 10 and right 110
        // give 100. The image is stretched to fill the rectangle, whatever its own proportions.
        painter->drawImage(
            QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
            *found);
        return XT_NOERR;
    });
}

// The scaled image is a new one with its own handle; the source stays as it was, and both need
// their own imageRelease.
XTError imageScaled(XTImageRef image, std::int16_t width, std::int16_t height, XTImageRef* scaled)
{
    constexpr std::int16_t kMostPixels = 4096;
    return HostCall(HostOp::imageScaled, width, height)
        .serve(
            [&](QuarkXPressHost& host) {
                const QImage* found = host.handles().images.find(image);
                // Each side may run from 1 to 4096, so 4096 by 4096 passes and 4097 by 10 does
                // not. The limit bounds the memory one call can ask for.
                if (!found || width <= 0 || height <= 0 || width > kMostPixels
                    || height > kMostPixels)
                    return kParamErr;
                *scaled = host.handles().images.make(
                    found->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                return XT_NOERR;
            },
            scaled);
}

// Serves a question about the file of a file object: kParamErr for an unknown object.
template <class Body, class... Outputs>
XTError askFile(HostOp op, XTFileRef file, Body body, Outputs*... outputs)
{
    return HostCall(op, file).serve(
        [&](QuarkXPressHost& host) {
            const QString* path = host.handles().files.find(file);
            // The body runs just for a known object, so it need not test the path's pointer;
            // whether a missing file is an error is left to it.
            return path ? body(host, *path) : kParamErr;
        },
        outputs...);
}

XTError fileExists(XTFileRef file, std::uint8_t* exists)
{
    // A missing file or a folder is answered with 0, not with an error. A relative path also gives
    // 0, since QFileInfo would otherwise look for it from the process's working directory.
    return askFile(
        HostOp::fileExists, file,
        [&](QuarkXPressHost&, const QString& path) {
            *exists = QDir::isAbsolutePath(path) && QFileInfo(path).isFile();
            return XT_NOERR;
        },
        exists);
}

// Where the file's folder lies (a missing file's too); 0 and 0 when the host cannot place it.
XTError fileLocation(XTFileRef file, std::int16_t* volume, std::int32_t* folder)
{
    return askFile(
        HostOp::fileLocation, file,
        [&](QuarkXPressHost&, const QString& path) {
            FSSpec spec;
            const OSErr error = FSSpecForPath(path, &spec);
            // fnfErr counts as placed because the folder is known even when the file in it is not
            // there. On other errors the spec is not read.
            const bool placed = error == noErr || error == fnfErr;
            *volume = placed ? spec.vRefNum : 0;
            *folder = placed ? spec.parID : 0;
            return XT_NOERR;
        },
        volume, folder);
}

XTError fileName(XTFileRef file, QXStringRef* name)
{
    // The name is the last part of the path, taken from its text, so the file need not exist.
    return askFile(
        HostOp::fileName, file,
        [&](QuarkXPressHost& host, const QString& path) {
            *name = host.handles().strings.make(QFileInfo(path).fileName());
            return XT_NOERR;
        },
        name);
}

// A digest of the modification time (to the millisecond) and the size.
std::uint32_t stampOf(const FileStamp& stamp)
{
    const quint64 time = quint64(stamp.modified.toMSecsSinceEpoch());
    const quint64 size = quint64(stamp.size);
    // Folds 64 bits into 32 by mixing the upper halves into the lower. With size 0, a time of
    // 0x100000005 gives 5 ^ 1 = 4. Different files or versions can share a stamp, so equal stamps
    // do not prove equal contents.
    return std::uint32_t(time ^ (time >> 32) ^ (size * 0x9E3779B1u) ^ (size >> 32));
}

// The type a file's contents give, as a catalog keeps it: read once for each version of the
// file (its modification time and size). Asked on the main thread only.
OSType typeOfFile(const QString& path, const FileStamp& stamp)
{
    struct Known {
        QDateTime modified;
        qint64 size = 0;
        OSType type = 0;
    };
    // Shared by all calls and kept until the process ends, with no lock, which is why the thread
    // matters.
    static QHash<QString, Known> known;
    const auto found = known.constFind(path);
    // Both values must match: a file saved again at the same size is read again because its time
    // differs.
    if (found != known.cend() && found->modified == stamp.modified && found->size == stamp.size)
        return found->type;
    const OSType type = fileTypeOfFile(path);
    // Replaces an older entry of the same path, so a file that changes often still takes up one
    // entry.
    known.insert(path, { stamp.modified, stamp.size, type });
    return type;
}

XTError fileInfo(XTFileRef file, std::uint32_t* stamp, std::uint32_t* type, std::int64_t* size)
{
    return askFile(
        HostOp::fileInfo, file,
        [&](QuarkXPressHost&, const QString& path) {
            // One reading serves stamp, type lookup and size, so they speak of the same version of
            // the file. A failed reading ends the call before an output is written.
            const std::optional<FileStamp> found = fileStamp(path);
            if (!found)
                return kFileNotFoundErr;
            *stamp = stampOf(*found);
            *type = typeOfFile(path, *found);
            *size = found->size;
            return XT_NOERR;
        },
        stamp, type, size);
}

XTError fileCanOpen(XTFileRef file, std::uint8_t* canopen)
{
    // A folder gives 0 even if it is readable. access() asks for the real user of the process, and
    // needs the path in the file system's own encoding.
    return askFile(
        HostOp::fileCanOpen, file,
        [&](QuarkXPressHost&, const QString& path) {
            *canopen = QFileInfo(path).isFile()
                && ::access(QFile::encodeName(path).constData(), R_OK) == 0;
            return XT_NOERR;
        },
        canopen);
}

XTError fileGetFSRef(XTFileRef file, FSRef* ref)
{
    return askFile(
        HostOp::fileGetFSRef, file,
        [&](QuarkXPressHost&, const QString& path) {
            // Folders pass too, unlike in fileExists, since an FSRef may name either.
            if (!QFileInfo::exists(path))
                return kFileNotFoundErr;
            // The reference carries the path itself, so it does not follow a file that is moved or
            // renamed. fileCheckFSRef decodes these bytes with decodeName; the two must stay a
            // pair.
            ref->path = QFile::encodeName(path).toStdString();
            return XT_NOERR;
        },
        ref);
}

XTError fileCheckFSRef(const FSRef* ref)
{
    return HostCall(HostOp::fileCheckFSRef).serve([&](QuarkXPressHost&) {
        // An empty path means a reference that names nothing, a wrong argument; a path whose file
        // has gone is kFileNotFoundErr instead.
        if (!ref || ref->path.empty())
            return kParamErr;
        return QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(ref->path)))
            ? XT_NOERR
            : kFileNotFoundErr;
    });
}

XTError prefsValueText(XTFixed value, std::int16_t code, QXStringRef* text)
{
    return HostCall(HostOp::prefsValueText, value, code)
        .serve(
            [&](QuarkXPressHost& host) {
                const Layout* layout = host.documents().currentLayout();
                // These two codes depend on the layout, so without one they give kNoDocumentErr;
                // other codes go on with a default Layout.
                const bool ofLayout = code == kValueTextHorizontal || code == kValueTextVertical;
                if (ofLayout && !layout)
                    return kNoDocumentErr;
                // XTFixed has 16 bits of fraction: 98304 / 65536.0 gives 1.5. Dividing by a
                // floating-point number keeps the fraction.
                const std::optional<QString> made
                    = valueText(value / 65536.0, code, layout ? *layout : Layout {});
                if (!made)
                    return kParamErr;
                *text = host.handles().strings.make(*made);
                return XT_NOERR;
            },
            text);
}

XTError fileCanUse(XTFileRef file, std::uint8_t* usable)
{
    return serveFound(
        HostCall(HostOp::fileCanUse, file), kParamErr,
        [&](QuarkXPressHost& host) { return host.handles().files.find(file); },
        [](QuarkXPressHost&, const QString& path) {
            // Stricter than fileExists in one way: the path must also have an HFS form. A file
            // that fails either test is answered with 0.
            return std::uint8_t(QFileInfo(path).isFile() && HFSPathFromPOSIXPath(path).has_value());
        },
        usable);
}

// The call fails only for what it is given; what the file is (gone, no picture) is the
// import's own word, and the box keeps its picture then.
XTError filterImportFile32(XTFileRef file, boxid32 box, std::int16_t* importerror)
{
    return HostCall(HostOp::filterImportFile32, file, box)
        .serve(
            [&](QuarkXPressHost& host) {
                Layout* layout = host.documents().currentLayout();
                Box* found = layout && box > 0 ? layout->findBox(BoxId(box)) : nullptr;
                const QString* path = host.handles().files.find(file);
                // These are the caller's mistakes and give kParamErr; from here on, failures go to
                // importerror and the call itself returns XT_NOERR.
                if (!found || found->kind != BoxKind::picture || !path || path->isEmpty())
                    return kParamErr;
                *importerror = 0;
                if (!QFileInfo(*path).isFile()) {
                    *importerror = std::int16_t(kFileNotFoundErr);
                    return XT_NOERR;
                }
                // The import is finished before the box is touched, so a failure has nothing to
                // undo.
                const std::optional<ImportedPicture> imported = importPicture(*path);
                if (!imported) {
                    *importerror = std::int16_t(kCannotImportErr);
                    return XT_NOERR;
                }
                // Starts from an empty Picture, so no link status, preview mark or other note of
                // the former picture lives on in the new one.
                Picture picture;
                picture.path = *path;
                takeImport(picture, *imported);
                found->picture = picture;
                host.noteDocumentsChanged();
                return XT_NOERR;
            },
            importerror);
}

} // namespace

// The operations above are local to this file and are reached through these slots, so a new one
// needs its own line here.
void addCarbonPictureOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, fileCanUse);
    SIM_QXP_SLOT(tables, filterImportFile32);
    SIM_QXP_SLOT(tables, pictureOfBox32);
    SIM_QXP_SLOT(tables, pictureCarbonStatus);
    SIM_QXP_SLOT(tables, pictureInfo32);
    SIM_QXP_SLOT(tables, pictureReleaseInfo);
    SIM_QXP_SLOT(tables, pictureCarbonPreview);
    SIM_QXP_SLOT(tables, pictureCarbonRebuildPreview);
    SIM_QXP_SLOT(tables, imageRelease);
    SIM_QXP_SLOT(tables, imageDraw);
    SIM_QXP_SLOT(tables, imageScaled);
    SIM_QXP_SLOT(tables, fileExists);
    SIM_QXP_SLOT(tables, fileLocation);
    SIM_QXP_SLOT(tables, fileName);
    SIM_QXP_SLOT(tables, fileInfo);
    SIM_QXP_SLOT(tables, fileCanOpen);
    SIM_QXP_SLOT(tables, fileGetFSRef);
    SIM_QXP_SLOT(tables, fileCheckFSRef);
    SIM_QXP_SLOT(tables, prefsValueText);
}

} // namespace sim::quarkxpress
