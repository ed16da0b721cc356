// What the Carbon-era kits offer to unlink a box's picture (its picture-file record removed, so
// that the picture stays without a disk file) and the file types the import filter takes.
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"

#include <algorithm>

namespace sim::quarkxpress {

namespace {

// The picture of a picture box of the current layout, or kParamErr.
template <class Change> XTError changePicture(HostCall call, boxid32 box, Change change)
{
    return call.serve([&](QuarkXPressHost& host) {
        Layout* layout = host.documents().currentLayout();
        Box* found = layout && box > 0 ? layout->findBox(BoxId(box)) : nullptr;
        if (!found || found->kind != BoxKind::picture || !found->picture)
            return kParamErr;
        const XTError result = change(host, *found->picture);
        if (result == XT_NOERR) {
            // What the disk says from now on, not what an earlier import noted.
            found->picture->carbon.linkStatus.reset();
            host.noteDocumentsChanged();
        }
        return result;
    });
}

XTError pictureRemoveFileRecord32(boxid32 box)
{
    return changePicture(HostCall(HostOp::pictureRemoveFileRecord32, box), box,
        [](QuarkXPressHost&, Picture& picture) {
            picture.source = PictureSource::pasted;
            picture.path.clear();
            return XT_NOERR;
        });
}

XTError filterImportTypes(std::int32_t capacity, std::uint32_t* types, std::int32_t* count)
{
    return HostCall(HostOp::filterImportTypes, capacity)
        .serve(
            [&](QuarkXPressHost& host) {
                if (capacity < 0)
                    return kParamErr;
                const QList<OSType>& known = host.importTypes();
                const qsizetype written = std::min<qsizetype>(known.size(), capacity);
                std::copy_n(known.cbegin(), written, types);
                if (written < capacity)
                    types[written] = 0;
                *count = std::int32_t(written);
                return XT_NOERR;
            },
            types, count);
}

} // namespace

void addCarbonPictureLinkOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, pictureRemoveFileRecord32);
    SIM_QXP_SLOT(tables, filterImportTypes);
}

} // namespace sim::quarkxpress
