/*
 * Maps each picture format to the function that draws it, and answers from that same mapping
 * whether the drawing is left to an outside renderer, so the two answers cannot disagree.
 */
#include "platform/quicklook/Renderers.h"

namespace quicklook {

Renderer rendererFor(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Unknown:
        break;
    case PictureFormat::JPEG:
    case PictureFormat::PNG:
    case PictureFormat::TIFF:
    case PictureFormat::GIF:
    case PictureFormat::BMP:
    case PictureFormat::WebP:
        return renderWithImageReader;
    case PictureFormat::PDF:
        return renderPDF;
    case PictureFormat::EPS:
        return renderEPS;
    case PictureFormat::PSD:
        return renderPSD;
    case PictureFormat::PICT:
    case PictureFormat::PhotoCD:
    case PictureFormat::ScitexCT:
        return renderWithGraphicsMagick;
    }
    // Unknown comes here by its break; with no default label, compilers can warn of a format left
    // out.
    return nullptr;
}

bool rendersOutside(PictureFormat format)
{
    const Renderer renderer = rendererFor(format);
    return renderer == renderPDF || renderer == renderEPS || renderer == renderWithGraphicsMagick;
}

} // namespace quicklook
