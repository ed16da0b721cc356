#include "platform/appkit/TextDocumentData.h"

#include "platform/appkit/RTFWriter.h"
#include "platform/appkit/WordDocumentWriter.h"

namespace appkit {

std::optional<QByteArray> dataFromAttributedText(
    const AttributedText& text, TextDocumentType type, qint64* error)
{
    std::optional<QByteArray> data = type == TextDocumentType::RichText
        ? RTFFromAttributedText(text)
        : wordDocumentFromAttributedText(text);
    if (error)
        *error = data ? 0 : NSFileWriteUnknownError;
    return data;
}

} // namespace appkit
