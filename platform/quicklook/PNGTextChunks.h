#pragma once

// Text of a PNG file as uncompressed tEXt chunks. The freedesktop thumbnail readers (GLib's
// among them) look for the Thumb:: keys in tEXt chunks only, and Qt's writer stores every text
// longer than a few dozen characters compressed (zTXt), where they find nothing.

#include <QByteArray>

#include <utility>
#include <vector>

namespace quicklook {

struct PNGText {
    QByteArray keyword; // 1 to 79 Latin-1 characters
    QByteArray text; // Latin-1, no NUL
};

// The PNG with its own text chunks (tEXt, zTXt, iTXt) dropped and a tEXt chunk for each text
// right after its header chunk; empty when the data is no whole PNG or a keyword or text cannot
// be stored so.
QByteArray withTextChunks(const QByteArray& png, const std::vector<PNGText>& texts);

} // namespace quicklook
