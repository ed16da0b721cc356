#pragma once

// The document file format (docs/indesign-document-format.md): JSON read defensively, every
// field type-checked and every reference resolved, and written back atomically.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

#include <QByteArray>
#include <QString>

namespace sim::indesign {

// Largest document file that is read.
inline constexpr qint64 kMaxDocumentFileSize = 32 * 1024 * 1024;

// Relative link paths are taken from the folder of documentPath.
Result<Document> parseDocument(const QByteArray& json, const QString& documentPath);
Result<Document> readDocument(const QString& path);

// Link paths are written absolute.
QByteArray serializeDocument(const Document& document);
// Replaces the file at document.path only once the whole new file is on disk.
Status writeDocument(const Document& document);

} // namespace sim::indesign
