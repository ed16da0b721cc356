#pragma once

// Everything the host reports about one graphic, with the link's status and the resolutions
// worked out from the disk at the moment of asking.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/LinkStatus.h"
#include "sim/indesign/model/PixelSizeCache.h"
#include "sim/indesign/model/Resolution.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <optional>

namespace sim::indesign {

struct LinkProperties {
    QString path;
    LinkStatus status = LinkStatus::normal;
    qint64 size = 0;
    QString type;
    QDateTime modified; // as recorded at placing or at the last update
};

struct GraphicProperties {
    GraphicId id = 0;
    GraphicKind kind = GraphicKind::image;
    QString name;
    std::optional<QString> colorSpace;
    std::optional<QSize> pixelSize; // of the linked file as it is now
    std::optional<Ppi> actualPpi;
    std::optional<Ppi> effectivePpi;
    double rotation = 0;
    double scaleX = 100;
    double scaleY = 100;
    bool nonprinting = false;
    bool frameNonprinting = false;
    QString layer;
    std::optional<QString> profile;
    std::optional<LinkProperties> link; // none: no disk file
};

GraphicProperties graphicProperties(const Graphic& graphic, PixelSizeCache& pixelSizes);

} // namespace sim::indesign
