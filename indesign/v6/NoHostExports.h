#pragma once

// Exports for a host that is not asked for previews: the pictures Quick Look cannot show from
// their own files get none.

#include "browser/thumbnails/ThumbnailExports.h"

class NoHostExports final : public ThumbnailExports {
public:
    QVariant exportImageForWeb(const QVariantMap&, const std::atomic_bool&) override { return {}; }
    QVariant exportNoDiskPicture(const QVariantMap&, const std::atomic_bool&) override
    {
        return {};
    }
};
