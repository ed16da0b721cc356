#pragma once

#include <QString>

// The size of a file as the lists show it. Up to 1022 bytes the size is given in bytes;
// above, in KB, MB or GB with one decimal, moving to the next unit once the number would
// reach 1023.
//   Localized: the list's size texts; double arithmetic, numbers in the current locale's
//              decimal format.
//   Plain:     the common routines' form; 32-bit float arithmetic, numbers with a plain "."
//              decimal point whatever the locale.
enum class FileSizeStyle { Plain, Localized };

QString FileSizeText(qint64 bytes, FileSizeStyle style);
