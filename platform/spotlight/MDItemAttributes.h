/*
 * Holds the keys that tie the makers of an item to its readers: MDItemCreate inserts values into
 * the item's hash under these names, and MDItemCopyAttribute looks them up by the same text. Each
 * constant's text equals its identifier, so the two have to change together. Being inline, each
 * constant is one object shared by every source file that includes the header.
 */
#pragma once

// The names of the metadata attributes an item holds, as Spotlight names them.

#include <QString>

// MDItemCreate inserts width and height together and only for a non-empty size, so it adds neither
// when one of them is zero.
inline const QString kMDItemPixelWidth = QStringLiteral("kMDItemPixelWidth");
inline const QString kMDItemPixelHeight = QStringLiteral("kMDItemPixelHeight");
inline const QString kMDItemProfileName = QStringLiteral("kMDItemProfileName");
inline const QString kMDItemColorSpace = QStringLiteral("kMDItemColorSpace"); // "RGB", "CMYK" …
inline const QString kMDItemFinderComment = QStringLiteral("kMDItemFinderComment");
inline const QString kMDItemAcquisitionMake = QStringLiteral("kMDItemAcquisitionMake");
inline const QString kMDItemAcquisitionModel = QStringLiteral("kMDItemAcquisitionModel");
inline const QString kMDItemFocalLength = QStringLiteral("kMDItemFocalLength");
inline const QString kMDItemISOSpeed = QStringLiteral("kMDItemISOSpeed");
inline const QString kMDItemExposureTimeSeconds = QStringLiteral("kMDItemExposureTimeSeconds");
inline const QString kMDItemFNumber = QStringLiteral("kMDItemFNumber");
inline const QString kMDItemAperture = QStringLiteral("kMDItemAperture"); // APEX value
inline const QString kMDItemLatitude = QStringLiteral("kMDItemLatitude"); // north positive
inline const QString kMDItemLongitude = QStringLiteral("kMDItemLongitude"); // east positive
inline const QString kMDItemKind = QStringLiteral("kMDItemKind");
// Inserted for each item made, folders included; 0 stands for no label.
inline const QString kMDItemFSLabel = QStringLiteral("kMDItemFSLabel");
inline const QString kMDItemCopyright = QStringLiteral("kMDItemCopyright");
inline const QString kMDItemCreator = QStringLiteral("kMDItemCreator"); // the making software
inline const QString kMDItemAuthors = QStringLiteral("kMDItemAuthors");
inline const QString kMDItemTitle = QStringLiteral("kMDItemTitle");
inline const QString kMDItemHeadline = QStringLiteral("kMDItemHeadline");
inline const QString kMDItemDescription = QStringLiteral("kMDItemDescription");
inline const QString kMDItemInstructions = QStringLiteral("kMDItemInstructions");
inline const QString kMDItemCity = QStringLiteral("kMDItemCity");
inline const QString kMDItemStateOrProvince = QStringLiteral("kMDItemStateOrProvince");
inline const QString kMDItemCountry = QStringLiteral("kMDItemCountry");
inline const QString kMDItemKeywords = QStringLiteral("kMDItemKeywords");
inline const QString kMDItemWhereFroms = QStringLiteral("kMDItemWhereFroms");
// A date from the metadata wins; the file's own creation time fills in only when there is none.
inline const QString kMDItemContentCreationDate = QStringLiteral("kMDItemContentCreationDate");
