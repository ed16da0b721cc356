/*
 * Turns the picture paths into links and gives the document writer a function that describes the
 * graphic at a given index. Each property follows from the index alone, so equal arguments
 * describe equal graphics.
 */
#include "bench/orvella7-load/LoadDocument.h"

#include "bench/support/GeneratedDocument.h"
#include "platform/carbon/MacTypes.h"

namespace bench {

using namespace sim::indesign;

Result<QString> writeLoadDocument(
    const QString& folder, int graphicCount, const QStringList& pictures)
{
    // The number of links is a divisor below, so an empty list has to be refused.
    if (pictures.isEmpty())
        return Error { paramErr, QStringLiteral("A document needs pictures to place.") };
    const auto links = linksToPictures(pictures, [](const QString& path) {
        return path.endsWith(QLatin1String(".tif")) ? QStringLiteral("TIFF")
                                                    : QStringLiteral("JPEG");
    });
    if (!links)
        return links.error();
    const QStringList layers { QStringLiteral("Photos"), QStringLiteral("Retouched") };
    const QStringList profiles { QStringLiteral("Use Document Default"), QStringLiteral("Embedded"),
        QStringLiteral("None") };
    return writeGeneratedDocument(
        folder, { QStringLiteral("Catalogue.indd"), layers, graphicCount, 40, [&](int i) {
                     // With five pictures, i = 7 gives id 5007 on layer "Retouched", size 71 x 55,
                     // scale 47, rotation 270, RGB, profile "Embedded" and the third link. CMYK
                     // coincides with "Use Document Default", as both need i % 3 to be 0.
                     Graphic graphic;
                     graphic.id = 5000 + i;
                     graphic.placement.layer = layers[i % 2];
                     graphic.placedSize = QSizeF(64 + i % 120, 48 + i % 90);
                     graphic.scaleX = graphic.scaleY = 40 + i % 120;
                     graphic.rotation = i % 4 * 90;
                     graphic.colorSpace = i % 3 ? QStringLiteral("RGB") : QStringLiteral("CMYK");
                     graphic.profile = profiles[i % 3];
                     graphic.link = links.value()[i % links.value().size()];
                     return graphic;
                 } });
}

} // namespace bench
