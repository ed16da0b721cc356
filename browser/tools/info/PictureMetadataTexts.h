#pragma once

// The metadata section's values that are read from the file's metadata item (made off the main
// thread, MetadataItemReads.h), not kept in the record: eighteen Spotlight attributes of the
// picture file, each as its row shows it, "-" when the file or the attribute is not there.

#include "platform/spotlight/MDItem.h"

#include <QString>

struct PictureMetadataTexts {
    QString created;
    QString camera;
    QString fNumber;
    QString focalLength;
    QString aperture;
    QString copyright;
    QString software;
    QString title;
    QString headline;
    QString description;
    QString instructions;
    QString city;
    QString state;
    QString country;
    QString latitude;
    QString longitude;
    QString keywords;
    QString whereFrom;

    bool operator==(const PictureMetadataTexts&) const = default;
};

// Texts as stored; numbers as 32-bit reals, the f-number and the aperture "%.4g", the focal
// length "%.2fmm", latitude and longitude "%f"; the creation date in the medium date and
// short time style; the first 101 keywords joined by ", "; the first place the file came
// from. For a missing picture every value but the creation date is "-" without asking.
PictureMetadataTexts PictureMetadataTextsFromItem(const MDItemRef& item, bool missing);
