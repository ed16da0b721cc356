#pragma once

// The compound file that binary office documents are stored in (version 3, 512-byte sectors):
// named streams in the root storage, each in its own chain of sectors.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace appkit {

struct CompoundFileStream {
    QString name; // at most 31 UTF-16 units, none of "/", "\", ":", "!"
    QByteArray data;
};

// The file holding the streams, with the root storage of the class; nothing when a stream is
// too large for the format (2 GiB). A stream shorter than the mini-stream cut-off (4096 bytes)
// is lengthened to it with zero bytes, so that every stream lives in ordinary sectors and no
// mini stream is needed; formats whose readers find their data by the offsets and sizes
// recorded inside the stream are not changed by this. The streams' data is let go of as it is
// copied, so the memory held stays near the size of the file.
std::optional<QByteArray> compoundFileData(
    std::vector<CompoundFileStream> streams, const QUuid& rootClass);

} // namespace appkit
