#pragma once

// The document file format (docs/indesign-document-format.md): JSON read defensively, every
// field type-checked and every reference resolved, and written back atomically.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

#include <QByteArray>
#include <QString>

namespace sim::indesign {

// Largest document file that is read: room for 100,000 graphics even as this host writes
// them (indented), while reading one stays within a few hundred megabytes.
inline constexpr qint64 kMaxDocumentFileSize = 128 * 1024 * 1024;

enum class JsonLayout {
    indented, // as the host saves documents, for people to read
    compact, // no spaces or line breaks: about half the size, for generated documents
};

// Relative link paths are taken from the folder of documentPath.
Result<Document> parseDocument(const QByteArray& json, const QString& documentPath);
Result<Document> readDocument(const QString& path);

// Link paths are written absolute.
QByteArray serializeDocument(const Document& document, JsonLayout layout = JsonLayout::indented);
// Replaces the file at document.path only once the whole new file is on disk.
Status writeDocument(const Document& document, JsonLayout layout = JsonLayout::indented);

} // namespace sim::indesign
