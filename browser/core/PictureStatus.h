#pragma once

// Link status codes and their texts. The applications use the codes 0 to 4; the XTensions
// take the host's codes, with 7 for an embedded picture, and use 20 for a picture without a
// disk file. Any other code is kept as the host reported it.

#include <QString>

struct PictureStatusProfile {
    qint64 ok;
    qint64 missing;
    qint64 modified;
    qint64 embedded;
    qint64 noDiskFile;
};

inline constexpr PictureStatusProfile kApplicationStatusProfile { 0, 1, 2, 3, 4 };
inline constexpr PictureStatusProfile kXTensionStatusProfile { 0, 1, 2, 7, 20 };

// "✔ OK", "✖ Missing", "❢ Modified", "❢ Embedded"; "❢ OK" for no disk file and any other code.
QString PictureStatusText(qint64 status, const PictureStatusProfile& profile);

// The value of the record's hasDiskFile: 0 for an embedded picture or one without a disk
// file, 1 for every other code.
qint64 PictureStatusHasDiskFile(qint64 status, const PictureStatusProfile& profile);
