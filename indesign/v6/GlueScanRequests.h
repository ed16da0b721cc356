#pragma once

// The version 6 scan's Apple events to InDesign, as its typed glue sends them: one get per
// property over all the graphics at once, the translations, and per graphic what the bulk
// answers leave open (the layer and the profile always). Requests of many graphics go out
// together, in order, in batches, each answered in turn. An item of the wrong type counts as
// a missing value, a list of another length than the graphics as a missing list. The
// per-graphic requests may be asked from another thread than the rest.

#include "indesign/common/BulkAnswers.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/common/RecordFilling.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <vector>

class GlueScanRequests {
public:
    // The glue must outlive the requests.
    GlueScanRequests(indesign::InDesignRequests& glue, QString indesignPath);

    struct BulkAnswers {
        qsizetype count = -1; // the graphics; -1 when InDesign did not give them
        // The lists of colour spaces, resolutions, effective resolutions, ids, angles,
        // horizontal and vertical scales, and the graphics' and their frames' non-printing
        // flags, as indesign::graphicAnswersOf reads them.
        QVariant graphics;
        // The link lists: paths, statuses (the enumerators' codes), sizes, type names and
        // dates.
        QVariant links;
    };
    // The sixteen gets over the graphics (every graphic of the front document, or those of
    // one id), sent together in this order: the graphics, their parents, colour spaces, actual
    // and effective resolutions, ids, angles, horizontal and vertical scales, non-printing
    // flags of the graphics and of their parents, then path, status, size, type and date of
    // their links. With one graphic the resolutions are wrapped as one-item lists.
    BulkAnswers askBulk(const AEDesc& graphics);
    // The seven texts of indesign::kTranslatedKeys, sent together.
    indesign::Translations askTranslations();

    // What a graphic's record still needs asked for it alone.
    struct Need {
        qint64 id = 0;
        bool colorSpace = false;
        bool resolutions = false;
        bool link = false;
    };
    // A link as InDesign gave it for one graphic.
    struct AskedLink {
        QString path;
        indesign::LinkStatus status;
        qint64 size = 0;
        std::optional<QString> typeName;
        QVariant date;
    };
    struct Answer {
        std::optional<QString> layer;
        std::optional<QString> profile;
        std::optional<QString> colorSpace;
        std::optional<double> resolution;
        std::optional<double> effectiveResolution;
        std::optional<AskedLink> link; // when needed
    };
    // The first of the graphics' own requests, in order: for each its link where needed, its
    // colour space where needed, its layer, its profile and its resolutions where needed. Made
    // on any thread, ahead of sending them.
    static std::vector<AppleEvent> firstRequests(std::span<const Need> needs);
    // For each graphic, in order: its link (the link, else its frame's class, then a movie
    // frame's link), its colour space and resolutions where needed, its layer and its profile.
    // `first` are the firstRequests of the needs.
    std::vector<Answer> askPerGraphic(
        std::span<const Need> needs, const std::vector<AppleEvent>& first);

private:
    // Gets of one value each, sent together.
    std::vector<ae::Reply> getEach(std::vector<AEDesc> specifiers);

    indesign::InDesignRequests& glue_;
    const QString indesignPath_;
};

// The record's status from a status item of the link lists: none (a movie, a graphic without
// a link) 4 "❢ OK", normal 0, out of date 2, missing 1, embedded 3; any other 0 with "❢ OK".
indesign::LinkStatus GlueLinkStatus(const QVariant& item);
// How the scan reads the glue's link lists.
extern const indesign::LinkReading kGlueLinkReading;
