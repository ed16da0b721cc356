#include "platform/appkit/TextDocumentData.h"

#include "platform/appkit/RTFWriter.h"
#include "platform/appkit/WordDocumentWriter.h"

#include <QPageSize>
#include <QSizeF>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <langinfo.h>

namespace appkit {

namespace {

// The paper of the user's locale (LC_PAPER), as the nearest standard size (the locale gives
// whole millimetres); A4 when the locale names none.
PaperSize userPaperSize()
{
    int width = 0, height = 0;
    if (const locale_t paper = ::newlocale(LC_PAPER_MASK, "", locale_t(nullptr))) {
        width = int(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
        height = int(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
        ::freelocale(paper);
    }
    const QPageSize size = width > 0 && height > 0
        ? QPageSize(QSizeF(width, height), QPageSize::Millimeter)
        : QPageSize(QPageSize::A4);
    // In the size's own units: Qt rounds metric sizes to whole points.
    const QSizeF defined = size.definitionSize();
    const double twipsPerUnit = size.definitionUnits() == QPageSize::Inch ? 1440 : 1440 / 25.4;
    return { int(std::lround(defined.width() * twipsPerUnit)),
        int(std::lround(defined.height() * twipsPerUnit)) };
}

} // namespace

std::optional<QByteArray> dataFromAttributedText(
    const AttributedText& text, TextDocumentType type, qint64* error)
{
    const PaperSize paper = userPaperSize();
    std::optional<QByteArray> data = type == TextDocumentType::RichText
        ? RTFFromAttributedText(text, paper)
        : wordDocumentFromAttributedText(text, paper);
    if (error)
        *error = data ? 0 : NSFileWriteUnknownError;
    return data;
}

} // namespace appkit
