#pragma once

// Making picture records from what InDesign says of the front document's graphics, whichever
// way a version asks: each distinct link's fields worked out once, a record filled from its
// graphic's values and its link's fields, and its file read. What differs between versions
// is a RecordProfile.

#include "browser/core/PageLookup.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "indesign/common/BulkAnswers.h"
#include "indesign/common/LinkDates.h"
#include "indesign/common/RecordFilling.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace indesign {

struct RecordProfile {
    // Whether a resolution InDesign reports as 0 reads "0 dpi" (else "-", as for none).
    bool showsZeroResolution = false;
    // The metadata texts before the picture's file gives them.
    QString unreadMetadataText = kNoValue;
};

// What a record takes from its link and its link's file, worked out once for each distinct
// link: many graphics may place one file.
struct LinkFields {
    PicturePaths paths;
    qint64 status = 0;
    QString statusText;
    qint64 hasDiskFile = 0;
    QString volume;
    QString folder;
    qint64 size = 0;
    QString sizeText;
    PictureFormat format;
    QDateTime date;
    QString dateText;
    PictureFileRequest fileRequest;
    const PictureFileFacts* facts = nullptr; // once read
    // Once read: the details of a record set back, and what the file makes of them, which
    // every record of the link set back that way shares.
    SharedPictureDetails setBackDetails;
    SharedPictureDetails fileDetails;
};

// The texts InDesign translates for the scan, in the order they are asked, with the English
// ones used when it gives none.
struct TranslatedKey {
    const char* key;
    const char* english;
};
inline constexpr std::array<TranslatedKey, 7> kTranslatedKeys { {
    { "$ID/Embedded", "Embedded" },
    { "$ID/None", "None" },
    { "$ID/CMSUseDocDefault", "Use Document Default" },
    { "$ID/#Links_RGB", "RGB" },
    { "$ID/#Links_CMYK", "CMYK" },
    { "$ID/EPS", "EPS" },
    { "$ID/TIFF", "TIFF" },
} };
// The translations from InDesign's answer for each key, in the order of kTranslatedKeys.
Translations translationsOf(
    const std::function<std::optional<QString>(const QString& key)>& answer);

// Everything InDesign gives for the graphics of one scan but their per-graphic values.
struct DocumentAnswers {
    // With onePicture, only that graphic's page is looked up.
    explicit DocumentAnswers(std::optional<qint64> onePicture = std::nullopt);

    // The links answer read, with the translations and the file options the link fields need;
    // the answer goes once read.
    void addLinks(LinksAnswer linksAnswer, qsizetype count, const LinkReading& reading,
        Translations translations, const PictureFileOptions& fileOptions, ValueTexts& valueTexts);
    // The same in two steps: which positions the links answer gives (as BulkLinks counts them),
    // then the fields of its distinct links.
    void readLinks(
        LinksAnswer linksAnswer, std::optional<qsizetype> count, const LinkReading& reading);
    void addLinkFields(
        Translations translations, const PictureFileOptions& fileOptions, ValueTexts& valueTexts);
    // The fields of a link not in the bulk answer.
    LinkFields linkFieldsOf(const LinkData& link, ValueTexts& valueTexts) const;

    std::vector<GraphicAnswer> graphics;
    QStringList colorSpaces; // as GraphicAnswers holds them
    LinkDates dates;
    BulkLinks links;
    std::vector<LinkFields> linkFields; // by distinct link
    Translations texts;
    PictureFileOptions options;
    PageLookup pages;
};

// What InDesign gives for one graphic, every request answered (nothing where it gave none).
struct GraphicValues {
    qint64 id = 0;
    std::optional<QString> colorSpace;
    std::optional<QString> layer;
    std::optional<QString> profile;
    std::optional<double> resolution;
    std::optional<double> effectiveResolution;
    float angle = 0;
    float scaleX = 0;
    float scaleY = 0;
    bool suppressed = false;
};
// The per-graphic requests of one graphic, each made only where the scan needs it.
class GraphicRequests {
public:
    virtual ~GraphicRequests() = default;
    virtual std::optional<QString> colorSpace() = 0;
    virtual std::optional<QString> layer() = 0;
    virtual std::optional<QString> profile() = 0;
    virtual std::optional<double> resolution() = 0;
    virtual std::optional<double> effectiveResolution() = 0;
};
// The graphic's values from the bulk answer, and from its requests in this order: the colour
// space and the resolutions where the bulk answer did not give them, the layer and the
// profile always.
GraphicValues graphicValuesOf(
    const GraphicAnswer& graphic, const QStringList& colorSpaces, GraphicRequests& requests);

// The record set back and filled with the graphic's values, its page and its link's fields.
void fillRecord(picinfo& record, const GraphicValues& graphic, const LinkFields& link,
    const DocumentAnswers& answers, const RecordProfile& profile, ValueTexts& valueTexts);

// A scan's start: the background thumbnail creation stopped, for it reads the records a scan
// rewrites (gThumbCreationCanceled set first); the InDesign in use, nothing without one.
std::optional<QString> startScan();
// What the preferences have a scan read of the picture files.
PictureFileOptions scanFileOptions();

// Starts reading the files the links name, while the rest of the scan runs.
void prefetchFiles(PictureFileReader& reader, const std::vector<LinkFields>& links);
// The record completed from its link's file, read once for all graphics of the link; the
// record was filled with the profile.
void readFileDetails(
    picinfo& record, PictureFileReader& reader, LinkFields& link, const RecordProfile& profile);
// The same in two steps: the link's file read (on the reader's thread), then the record
// completed from it (on any thread).
void readLinkFile(PictureFileReader& reader, LinkFields& link, const RecordProfile& profile);
void applyLinkFile(picinfo& record, const LinkFields& link);
// readLinkFile in two steps for links read together: every link's file taken on the reader's
// thread, then, on any thread, what its records' details make of it.
void takeLinkFile(PictureFileReader& reader, LinkFields& link);
void workOutLinkDetails(LinkFields& link, const RecordProfile& profile);

} // namespace indesign
