/*
 * Works only on the records and values passed in. ThumbnailSourceFor turns a record's status and
 * thumbnail state into what its cell shows; state 2 records become jobs in ThumbnailJobsForRun,
 * and StoreThumbnailExport writes each job's result back as the state that the next
 * ThumbnailSourceFor call reads. ExportedThumbnailFileName checks the host's answer before it can
 * serve as a file name.
 */
#include "browser/thumbnails/ThumbnailRules.h"

#include "browser/prefs/ViewSettings.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr qint64 kGridImageInset = 37;

bool isOneOf(qint64 status, std::initializer_list<qint64> codes)
{
    return std::find(codes.begin(), codes.end(), status) != codes.end();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Nothing for a "%" not followed by two hex digits or for escapes that are not UTF-8.
std::optional<QString> removingPercentEncoding(const QString& text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i) != '%') {
            bytes.append(encoded.at(i));
            continue;
        }
        // An escape cut off by the end of the text counts as malformed: in "a%2" the second digit
        // is missing, so low is -1.
        const int high = i + 1 < encoded.size() ? hexValue(encoded.at(i + 1)) : -1;
        const int low = i + 2 < encoded.size() ? hexValue(encoded.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    // Decoded only once all bytes are gathered, since one character may span several escapes:
    // "%C3%A9" gives two bytes and a single "é".
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(QChar(0));
}

picinfo* firstWithID(std::span<picinfo> records, qint64 pictureID)
{
    const auto found = std::find_if(records.begin(), records.end(),
        [pictureID](const picinfo& r) { return r.pictureID == pictureID; });
    return found == records.end() ? nullptr : &*found;
}

} // namespace

ThumbnailSource ThumbnailSourceFor(const picinfo& record, const ThumbnailContext& context)
{
    const PictureStatusProfile& codes = context.profile;
    const qint64 state = record.thumbnailState;
    if (isOneOf(record.status, { codes.missing, codes.embedded, codes.noDiskFile })) {
        // The failed state is tested before the fall-through to a request below, which would
        // otherwise ask the host for the same picture at every redraw.
        if (!context.thumbnailsOn || state == kThumbnailFailed)
            return ThumbnailSource::Placeholder;
        if (state == kThumbnailCached)
            return ThumbnailSource::CachedImage;
        if (state == kThumbnailExported && context.hasCacheFolder)
            return ThumbnailSource::ExportedFile;
        // Reached by a picture not asked for yet, one still waiting, and one whose exported file
        // has no cache folder to be read from.
        return ThumbnailSource::PlaceholderAndRequest;
    }
    if (!isOneOf(record.status, { codes.ok, codes.modified }))
        return ThumbnailSource::Nothing;
    if (record.posixPath.isEmpty())
        return ThumbnailSource::Placeholder;
    if (!context.thumbnailsOn)
        return ThumbnailSource::FileIcon;
    switch (state) {
    case kThumbnailCached:
        return ThumbnailSource::CachedImage;
    case kThumbnailExported:
        return context.hasCacheFolder ? ThumbnailSource::ExportedFileNotKept
                                      : ThumbnailSource::PictureFile;
    case kThumbnailFailed:
        return ThumbnailSource::Placeholder;
    case kThumbnailRequested: // Quick Look has already failed on the file
        return ThumbnailSource::PlaceholderAndRequest;
    default:
        return ThumbnailSource::PictureFile;
    }
}

QSize ThumbnailSize(bool gridView, qint64 listViewRowSize, qint64 gridViewRowSize)
{
    // A grid row size of 137 gives 100; one of 30 gives -7, which the clamp raises to 1. Clamping
    // comes before the cast to int, so a large 64-bit value is not cut off.
    const qint64 side = gridView ? gridViewRowSize - kGridImageInset : listViewRowSize;
    // A stored size outside the sliders' range cannot make a huge or empty thumbnail.
    const int clamped = int(std::clamp<qint64>(side, 1, kGridRowSizeMaximum));
    return { clamped, clamped };
}

QSizeF ThumbnailFitSize(QSizeF image, QSizeF box)
{
    // Keeps the divisions below from dividing by zero; the caller gets a default QSizeF, which is
    // not a valid size.
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    // In a box of 100 by 100, an image of 200 by 400 has the ratio 0.25 and becomes 50 by 100; one
    // of 400 by 200 becomes 100 by 50.
    if (image.height() > image.width()) {
        const double ratio = float(box.height() / image.height());
        return { ratio * image.width(), box.height() };
    }
    const double ratio = float(box.width() / image.width());
    return { box.width(), ratio * image.height() };
}

QString NoDiskThumbnailFileName(const QString& pattern, qint64 fullListIndex)
{
    return pattern.arg(fullListIndex + 1);
}

std::optional<QString> ExportedThumbnailFileName(const QVariant& answer)
{
    const QVariantList items = answer.toList();
    if (items.isEmpty() || !items.first().canConvert<QString>())
        return std::nullopt;
    const std::optional<QString> name = removingPercentEncoding(items.first().toString());
    // Checked after the escapes are removed, so that "a%2Fb", which turns into "a/b", is refused
    // too.
    if (!name || !isPlainFileName(*name))
        return std::nullopt;
    return name;
}

std::vector<ThumbnailJob> ThumbnailJobsForRun(
    std::span<const picinfo> display, std::span<const picinfo> full)
{
    // The indexes of each id are in ascending order, as the full list is walked once from the
    // start.
    QHash<qint64, std::vector<qint64>> fullIndexesByID;
    for (qint64 k = 0; k < qint64(full.size()); ++k)
        fullIndexesByID[full[std::size_t(k)].pictureID].push_back(k);
    std::vector<ThumbnailJob> jobs;
    QSet<qint64> taken;
    for (const picinfo& record : display) {
        if (record.thumbnailState != kThumbnailRequested || taken.contains(record.pictureID))
            continue;
        taken.insert(record.pictureID);
        // With display ids 7, 9, 7 all waiting and full-list ids 9, 7, 7, the jobs are 7 at index
        // 1, 7 at index 2 and 9 at index 0. An id the full list lacks yields no job.
        for (const qint64 k : fullIndexesByID.value(record.pictureID))
            jobs.push_back({ record.pictureID, k, full[std::size_t(k)].status });
    }
    return jobs;
}

void StoreThumbnailExport(std::span<picinfo> full, std::span<picinfo> display, qint64 fullListIndex,
    qint64 pictureID, const std::optional<QString>& fileName)
{
    // The index is checked against both the bounds and the id, because the list may have changed
    // since the job was made; a negative or outdated index falls back to the search by id.
    picinfo* record = fullListIndex >= 0 && fullListIndex < qint64(full.size())
            && full[std::size_t(fullListIndex)].pictureID == pictureID
        ? &full[std::size_t(fullListIndex)]
        : firstWithID(full, pictureID);
    if (!record)
        return;
    // A failure changes the state alone: thumbnailFile keeps any earlier name, and the state tells
    // whether it counts.
    record->thumbnailState = fileName ? kThumbnailExported : kThumbnailFailed;
    if (fileName)
        record->thumbnailFile = *fileName;
    if (picinfo* shown = firstWithID(display, pictureID)) {
        shown->thumbnailState = record->thumbnailState;
        shown->thumbnailFile = record->thumbnailFile;
    }
}
