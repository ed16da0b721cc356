#pragma once

// The scan's bulk answers, held compactly while the records are made: each graphic's values
// as the scan reads them, and each distinct link once however many graphics place its file.
// Positions are those of the bulk answers, one per graphic id.

#include "indesign/common/LinkDates.h"
#include "indesign/common/RecordFilling.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace indesign {

// A property of a graphic as the bulk answer gave it: nothing when the answer does not reach
// the graphic (the scan then asks for it alone), else the value, itself nothing when the item
// held none.
template <typename T> using BulkItem = std::optional<std::optional<T>>;

struct GraphicAnswer {
    static constexpr std::int32_t kNotAnswered = -2;
    static constexpr std::int32_t kNoValue = -1;

    qint64 id = 0;
    BulkItem<float> resolution; // a record holds its resolutions as floats
    BulkItem<float> effectiveResolution;
    float angle = 0;
    float scaleX = 0;
    float scaleY = 0;
    // Into GraphicAnswers::colorSpaces, else kNotAnswered or kNoValue: a document has a few
    // colour spaces and many graphics.
    std::int32_t colorSpace = kNotAnswered;
    bool suppressed = false; // either non-printing flag, also when only one list came
};

struct GraphicAnswers {
    std::vector<GraphicAnswer> graphics; // one per id
    QStringList colorSpaces; // each distinct one once
};
// The graphic's colour space as the bulk answer gave it, from the answer's colour spaces.
BulkItem<QString> colorSpaceOf(const GraphicAnswer& graphic, const QStringList& colorSpaces);

// The graphics answer: the lists of colour spaces, resolutions, effective resolutions, ids,
// angles, horizontal and vertical scales, and the graphics' and their frames' non-printing
// flags; one answer per id, nothing without ids. A list that is missing or too short leaves
// its colour spaces and resolutions to be asked and its numbers 0.
std::optional<GraphicAnswers> graphicAnswersOf(const QVariant& answer);
// A resolution asked for one graphic, as its bulk item: not answered when it is nothing.
BulkItem<float> resolutionItemOf(const QVariant& answer);

struct LinkStatus {
    qint64 code = 0;
    QString text;
};

struct LinkData {
    LinkLocation location;
    LinkStatus status;
    qint64 size = 0; // 0 for a negative one
    std::optional<QString> typeName;
    std::optional<ShownDate> date;
};

// How a version reads the items of its link lists: the status (nothing when the item cannot
// be one) and the date.
struct LinkReading {
    std::optional<LinkStatus> (*status)(const QVariant& item);
    std::optional<ShownDate> (*date)(LinkDates& dates, const QVariant& item);
};

// The links answer's lists read into columns by position, each item as the reading reads its
// value: -1 for none.
struct LinkColumns {
    std::vector<std::int32_t> paths; // into pathTexts
    std::vector<std::int8_t> statuses; // status codes
    std::vector<qint64> sizes; // 0 for none
    std::vector<std::int32_t> typeNames; // into typeNameTexts
    std::vector<std::int32_t> dates; // into dateTexts
    QStringList pathTexts;
    QStringList typeNameTexts;
    QStringList dateTexts;
};
// The links answer as lists of values, or already read into columns.
using LinksAnswer = std::variant<QVariant, LinkColumns>;

// The links answer: the lists of paths, statuses, sizes, type names and dates. A position is
// usable when every list reaches it and it names a path and a status.
class BulkLinks {
public:
    BulkLinks() = default;
    // The first count positions, or without a count every position all lists reach: the links
    // may be read before the graphics tell how many there are.
    BulkLinks(const LinksAnswer& answer, std::optional<qsizetype> count, LinkDates& dates,
        const LinkReading& reading);

    // The position's link in the distinct links; nothing where the position is not usable.
    std::optional<std::size_t> indexAt(qsizetype position) const;
    qsizetype positions() const { return qsizetype(indexes_.size()); }
    // Each distinct link once, in the order of its first position, handed over: the positions
    // stay.
    std::vector<LinkData> takeDistinct() { return std::exchange(distinct_, {}); }

private:
    template <typename Items>
    void read(const Items& items, std::optional<qsizetype> count, LinkDates& dates,
        const LinkReading& reading);

    std::vector<LinkData> distinct_;
    std::vector<std::int32_t> indexes_; // into distinct_ by position; -1 where not usable
};

} // namespace indesign
