#pragma once

// The fields of a picture in a project file that the Carbon-era kits' hosts report:
//   "linkStatus": "inUse", "noAccess", "cantOpen", "wrongType" or "xtMissing" (optional)
//   "oneBit": true when the picture has one bit a pixel (optional)
//   "eps": {"dcs": "cmyk" or "multichannel", "preview": {"offset", "length"},
//           "fonts": [names], "colors": [names]} (optional, each member too)

#include "sim/common/JsonReader.h"
#include "sim/quarkxpress/model/CarbonPicture.h"

namespace sim::quarkxpress {

CarbonPictureFacts readCarbonPictureFacts(
    JsonReader& reader, const QJsonObject& picture, const QString& path);

} // namespace sim::quarkxpress
