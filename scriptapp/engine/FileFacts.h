#pragma once

// What the disk tells of one picture file, read apart from the record it goes into: a
// document places a file many times, and its facts are read once and on any thread.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/engine/picinfo.h"

#include <QString>

#include <optional>
#include <string>

namespace launchservices {
class DefaultApplicationCache;
}

namespace scriptapp {

struct FileFactsRequest {
    std::string posixPath; // file-system bytes
    bool details = false; // the file's own facts, not only its place (status 0, 2 and others)
    bool eps = false; // its fonts and custom colours too

    bool operator==(const FileFactsRequest&) const = default;
};
size_t qHash(const FileFactsRequest& request, size_t seed = 0);

// What a Spotlight item holds for a record, each value when the item has it.
struct SpotlightValues {
    std::optional<double> pixelWidth {};
    std::optional<double> pixelHeight {};
    std::optional<QString> profileName {};
    std::optional<QString> finderComment {};
    std::optional<QString> cameraModel {};
    std::optional<double> focalLength {};
    std::optional<double> isoSpeed {};
    std::optional<double> exposureSeconds {};
};

// The cells' values and Mac OS Roman texts made of them (at most 255 bytes), each only when
// there is one: the focal length in whole millimetres and " mm", the ISO speed as a whole
// number (both as 16-bit numbers), the exposure as "1/" and the reciprocal of a time above 0.
struct SpotlightTexts {
    std::optional<float> pixelWidth {};
    std::optional<float> pixelHeight {};
    std::optional<std::string> profileName {};
    std::optional<std::string> finderComment {};
    std::optional<std::string> cameraModel {};
    std::optional<std::string> focalLength {};
    std::optional<std::string> isoSpeed {};
    std::optional<std::string> exposure {};
};
SpotlightTexts SpotlightTextsOf(const SpotlightValues& values);

// Everything in the form the record takes, so that the many records of a file only copy it.
struct FileFacts {
    // Where the file is (its folder known, the file there or not): volume, folder, name.
    std::optional<RecordFileSpec> place {};
    bool details = false; // the rest was asked for
    bool reachable = false;
    std::optional<UInt32> contentModified {}; // seconds since 1904, local time
    OSErr epsStatus = noErr;
    SInt32 fontsCount = 0;
    SInt32 colorsCount = 0;
    std::string fonts {}; // Mac OS Roman, at most 255 bytes
    std::string colors {};
    OSErr applicationStatus = noErr;
    OSType creator = 0;
    RecordFileSpec application {};
    std::string applicationName {}; // Mac OS Roman
    std::optional<SpotlightTexts> metadata {}; // none without a Spotlight item
};

// Reads what the request asks; safe to run on several threads at once.
FileFacts ReadFileFacts(
    const FileFactsRequest& request, launchservices::DefaultApplicationCache& applications);

// Puts the facts into a record that holds what the script side reported: the file's place
// (else the name's first 63 bytes on no volume), and with details the rest: an unreachable
// file's size, application and EPS cells in the error state, else its date, EPS fonts and
// colours, application and Spotlight values.
void ApplyFileFacts(const FileFacts& facts, picinfo& record);

} // namespace scriptapp
