#pragma once

// Attributed text as the data of a document type, the way the text system's callers ask for
// it: the data, or an error code for their alert.

#include "platform/appkit/AttributedText.h"

#include <QByteArray>

#include <optional>

namespace appkit {

enum class TextDocumentType { RichText, WordDocument };
inline constexpr TextDocumentType NSRTFTextDocumentType = TextDocumentType::RichText;
inline constexpr TextDocumentType NSDocFormatTextDocumentType = TextDocumentType::WordDocument;

// The text does not fit the format.
inline constexpr qint64 NSFileWriteUnknownError = 512;

// The document's bytes, laid out on the paper of the user's locale; nothing, with the code in
// error, when they cannot be made.
std::optional<QByteArray> dataFromAttributedText(
    const AttributedText& text, TextDocumentType type, qint64* error);

} // namespace appkit
