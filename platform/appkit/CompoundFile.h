#pragma once

// The compound file that binary office documents are stored in (version 3, 512-byte sectors):
// named streams in the root storage, each in its own chain of sectors, followed by the
// directory and the sector tables.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace appkit {

// Writes the file in one buffer, stream after stream, so that no stream is held twice: the
// caller begins a stream and appends its bytes to file(); positions inside the stream count
// from streamStart().
class CompoundFileWriter {
public:
    CompoundFileWriter();

    // Ends the stream before and begins the named one (at most 31 UTF-16 units, none of
    // "/", "\", ":", "!") at the next sector.
    void beginStream(const QString& name);
    QByteArray& file() { return file_; }
    qsizetype streamStart() const { return streams_.back().start; }

    // Ends the last stream and adds the directory with the root storage of the class and the
    // sector tables; nothing when a stream is too large for the format (2 GiB). A stream
    // shorter than the mini-stream cut-off (4096 bytes) is lengthened to it with zero bytes, so
    // that every stream lives in ordinary sectors and no mini stream is needed; formats whose
    // readers find their data by the offsets and sizes recorded inside the stream are not
    // changed by this. The writer is empty afterwards.
    std::optional<QByteArray> finish(const QUuid& rootClass);

private:
    struct Stream {
        QString name;
        qsizetype start;
        qsizetype size = 0;
    };
    void endStream();

    QByteArray file_;
    std::vector<Stream> streams_;
};

} // namespace appkit
