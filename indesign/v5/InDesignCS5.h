#pragma once

// The InDesigns the version 5 application works with: CS5 (7.0.x), CS5.5 (7.5.x and later
// 7.x) and CS6 (8.x).

#include "indesign/common/InDesignHostProfile.h"

// The releases by their selectors, in the order the choice among several running asks them.
inline constexpr qint64 kInDesignCS5 = 1;
inline constexpr qint64 kInDesignCS55 = 2;
inline constexpr qint64 kInDesignCS6 = 3;

// The release a short version names: its first and third characters read as integers (a
// non-digit as 0). 0 for none, and for a version shorter than three characters.
qint64 InDesignCS5Release(const QString& shortVersion);

InDesignHostProfile InDesignCS5AndCS6();
