/*
 * Opens a picture with Exiv2 and turns its Exif, IPTC and XMP data into Spotlight attributes. A
 * table gives each attribute a kind of value and the keys to try in order. One pass over the three
 * containers gathers pointers to the wanted data, then each attribute takes the first source that
 * converts to a valid value. Those pointers lead into the open image, so conversion has to finish
 * while it lives. Exceptions from Exiv2 end a step, not the read: the result keeps what was filled
 * in before.
 */
#include "platform/spotlight/EmbeddedMetadata.h"

#include "platform/spotlight/MDItemAttributes.h"
#include "platform/spotlight/MetadataBytes.h"
#include "platform/spotlight/MetadataValues.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace spotlight {

namespace {

// Chooses the conversion in attributeValue. Latitude and Longitude differ only in their limit, 90
// or 180 degrees.
enum class Kind { Text, TextList, Integer, Real, Latitude, Longitude, Date };

// A companion only supplements its key: it is looked up when the key itself was found, and its
// absence does not rule the source out.
struct Source {
    const char* key;
    const char* companion = nullptr; // the GPS reference, or IPTC's time of day for its date
};

// The attribute is held by reference in a table that lives as long as the program, so it must name
// an object of static lifetime, not a temporary.
struct AttributeSources {
    const QString& attribute;
    Kind kind;
    std::vector<Source> sources; // the first that gives a value wins
};

// Camera facts come from Exif first; descriptions from XMP, which editors keep current,
// then IPTC, then Exif.
const std::vector<AttributeSources>& attributeSources()
{
    static const std::vector<AttributeSources> table = {
        { kMDItemAcquisitionMake, Kind::Text, { { "Exif.Image.Make" }, { "Xmp.tiff.Make" } } },
        { kMDItemAcquisitionModel, Kind::Text, { { "Exif.Image.Model" }, { "Xmp.tiff.Model" } } },
        { kMDItemFocalLength, Kind::Real,
            { { "Exif.Photo.FocalLength" }, { "Xmp.exif.FocalLength" } } },
        { kMDItemISOSpeed, Kind::Integer,
            { { "Exif.Photo.ISOSpeedRatings" }, { "Xmp.exif.ISOSpeedRatings" } } },
        { kMDItemExposureTimeSeconds, Kind::Real,
            { { "Exif.Photo.ExposureTime" }, { "Xmp.exif.ExposureTime" } } },
        { kMDItemFNumber, Kind::Real, { { "Exif.Photo.FNumber" }, { "Xmp.exif.FNumber" } } },
        { kMDItemAperture, Kind::Real,
            { { "Exif.Photo.ApertureValue" }, { "Xmp.exif.ApertureValue" } } },
        { kMDItemLatitude, Kind::Latitude,
            { { "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef" },
                { "Xmp.exif.GPSLatitude" } } },
        { kMDItemLongitude, Kind::Longitude,
            { { "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef" },
                { "Xmp.exif.GPSLongitude" } } },
        { kMDItemContentCreationDate, Kind::Date,
            { { "Exif.Photo.DateTimeOriginal" }, { "Xmp.exif.DateTimeOriginal" },
                { "Xmp.photoshop.DateCreated" },
                { "Iptc.Application2.DateCreated", "Iptc.Application2.TimeCreated" },
                { "Exif.Photo.DateTimeDigitized" }, { "Xmp.xmp.CreateDate" } } },
        { kMDItemCopyright, Kind::Text,
            { { "Xmp.dc.rights" }, { "Iptc.Application2.Copyright" },
                { "Exif.Image.Copyright" } } },
        { kMDItemCreator, Kind::Text, { { "Xmp.xmp.CreatorTool" }, { "Exif.Image.Software" } } },
        { kMDItemAuthors, Kind::TextList,
            { { "Xmp.dc.creator" }, { "Iptc.Application2.Byline" }, { "Exif.Image.Artist" } } },
        { kMDItemTitle, Kind::Text, { { "Xmp.dc.title" }, { "Iptc.Application2.ObjectName" } } },
        { kMDItemHeadline, Kind::Text,
            { { "Xmp.photoshop.Headline" }, { "Iptc.Application2.Headline" } } },
        { kMDItemDescription, Kind::Text,
            { { "Xmp.dc.description" }, { "Iptc.Application2.Caption" },
                { "Exif.Image.ImageDescription" } } },
        { kMDItemInstructions, Kind::Text,
            { { "Xmp.photoshop.Instructions" }, { "Iptc.Application2.SpecialInstructions" } } },
        { kMDItemCity, Kind::Text, { { "Xmp.photoshop.City" }, { "Iptc.Application2.City" } } },
        { kMDItemStateOrProvince, Kind::Text,
            { { "Xmp.photoshop.State" }, { "Iptc.Application2.ProvinceState" } } },
        { kMDItemCountry, Kind::Text,
            { { "Xmp.photoshop.Country" }, { "Iptc.Application2.CountryName" } } },
        { kMDItemKeywords, Kind::TextList,
            { { "Xmp.dc.subject" }, { "Iptc.Application2.Keywords" } } },
    };
    return table;
}

// Derived from the table, companions included, so a key added there is collected without a change
// here.
const std::unordered_set<std::string>& wantedKeys()
{
    static const std::unordered_set<std::string> keys = [] {
        std::unordered_set<std::string> all;
        for (const AttributeSources& a : attributeSources()) {
            for (const Source& s : a.sources) {
                all.insert(s.key);
                if (s.companion)
                    all.insert(s.companion);
            }
        }
        return all;
    }();
    return keys;
}

// Every datum of a wanted key, in stored order (IPTC repeats a key for each list entry).
using Found = std::unordered_map<std::string, std::vector<const Exiv2::Metadatum*>>;

// Stores the addresses of the container's own elements: the image must stay alive and its metadata
// unchanged while the map is in use.
template <typename Data> void collect(const Data& data, Found& found)
{
    for (const auto& datum : data) {
        std::string key = datum.key();
        if (wantedKeys().count(key))
            found[std::move(key)].push_back(&datum);
    }
}

// The types whose items texts() reads one by one. Language alternatives are a separate Exiv2
// class, handled before this is asked.
bool isXmpArray(const Exiv2::Value& v)
{
    return v.typeId() == Exiv2::xmpBag || v.typeId() == Exiv2::xmpSeq
        || v.typeId() == Exiv2::xmpAlt;
}

// The texts a datum holds: each item of an XMP array, the default (else the first)
// language of an XMP alternative, or the whole value.
QStringList texts(const Exiv2::Value& v)
{
    QStringList result;
    // Blank texts are dropped, so an empty list means that the datum has nothing usable.
    auto add = [&](const std::string& bytes) {
        const QString text = MetadataText(bytes);
        if (!text.isEmpty())
            result << text;
    };
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&v)) {
        const auto fallback = alternatives->value_.find("x-default");
        if (fallback != alternatives->value_.end())
            add(fallback->second);
        else if (!alternatives->value_.empty())
            add(alternatives->value_.begin()->second);
    } else if (isXmpArray(v)) {
        for (long i = 0; i < v.count(); ++i)
            add(v.toString(i));
    } else {
        add(v.toString());
    }
    return result;
}

// Component n of a value as a finite number, or nothing when it is absent or does not convert.
std::optional<double> real(const Exiv2::Value& v, long n)
{
    if (v.count() <= n)
        return std::nullopt;
    // XMP keeps its simple values as text, so the number is parsed from it.
    if (v.typeId() == Exiv2::xmpText)
        return NumberFromText(MetadataText(v.toString(n)));
    double value = 0;
    if (v.typeId() == Exiv2::unsignedRational || v.typeId() == Exiv2::signedRational) {
        const Exiv2::Rational r = v.toRational(n);
        // ok() reports on the conversion just made, so it is asked only after it. A zero
        // denominator, as in 0/0, counts as no value.
        if (!v.ok() || r.second == 0)
            return std::nullopt;
        // The cast comes before the division: 28/10 gives 2.8, where integers would give 2.
        value = double(r.first) / r.second;
    } else {
        value = v.toFloat(n);
        if (!v.ok())
            return std::nullopt;
    }
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Empty when the source names no companion or the file lacks it; callers go on without it.
QString companionText(const Found& found, const Source& source)
{
    if (!source.companion)
        return {};
    const auto it = found.find(source.companion);
    return it == found.end() ? QString() : texts(it->second.front()->value()).value(0);
}

// XMP holds a whole coordinate in one text; Exif holds degrees, minutes and seconds as three
// numbers, with the hemisphere in the companion. Degrees are required, while missing minutes or
// seconds count as 0: 48/1, 30/1, 0/0 is passed on as 48, 30 and 0.
QVariant coordinate(const Exiv2::Value& v, const Found& found, const Source& source, double limit)
{
    std::optional<double> value;
    if (v.typeId() == Exiv2::xmpText) {
        value = CoordinateFromXMPText(MetadataText(v.toString()), limit);
    } else if (const std::optional<double> degrees = real(v, 0)) {
        // Cameras without a fix of the seconds store them as 0/0.
        value = CoordinateFromParts(*degrees, real(v, 1).value_or(0), real(v, 2).value_or(0),
            companionText(found, source), limit);
    }
    // An invalid QVariant tells attributes() to try the next source.
    return value ? QVariant(*value) : QVariant();
}

QVariant date(const Exiv2::Value& v, const Found& found, const Source& source)
{
    const QString text = texts(v).value(0);
    QDateTime value;
    // Exif writes dates with colons, as in 2024:05:01 09:00:00, and so needs its own parser.
    if (QByteArrayView(source.key).startsWith("Exif.")) {
        value = DateFromExifText(text);
    } else {
        const QString time = companionText(found, source);
        // IPTC splits date and time over two keys: 2024-05-01 and 09:00:00+00:00 are joined by a T
        // into one ISO text. Without a companion the text is parsed as it stands.
        value = DateFromISOText(time.isEmpty() ? text : text + QLatin1Char('T') + time);
    }
    return value.isValid() ? QVariant(value) : QVariant();
}

// The list is never empty, since collect() makes an entry only together with its first datum.
// Every kind but TextList uses that first datum alone. An invalid result means the source gave
// nothing usable.
QVariant attributeValue(Kind kind, const std::vector<const Exiv2::Metadatum*>& datums,
    const Found& found, const Source& source)
{
    const Exiv2::Value& v = datums.front()->value();
    switch (kind) {
    case Kind::Text: {
        const QString text = texts(v).value(0);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Kind::TextList: {
        QStringList list;
        // Covers both ways of storing a list: three IPTC keywords are three data of one text each,
        // an XMP bag is one datum with three texts.
        for (const Exiv2::Metadatum* d : datums)
            list += texts(d->value());
        return list.isEmpty() ? QVariant() : QVariant(list);
    }
    case Kind::Integer: {
        // Without a component there is nothing for toLong(0) to read.
        if (v.count() == 0)
            return {};
        const long value = v.toLong(0);
        return v.ok() ? QVariant(qint64(value)) : QVariant();
    }
    case Kind::Real: {
        const std::optional<double> value = real(v, 0);
        return value ? QVariant(*value) : QVariant();
    }
    case Kind::Latitude:
        return coordinate(v, found, source, 90);
    case Kind::Longitude:
        return coordinate(v, found, source, 180);
    case Kind::Date:
        return date(v, found, source);
    }
    return {};
}

// Expects readMetadata() to have been called on the image. An attribute for which no source gives
// a value is left out of the hash.
QVariantHash attributes(const Exiv2::Image& image)
{
    Found found;
    collect(image.exifData(), found);
    collect(image.iptcData(), found);
    collect(image.xmpData(), found);
    QVariantHash result;
    for (const AttributeSources& a : attributeSources()) {
        for (const Source& s : a.sources) {
            const auto it = found.find(s.key);
            if (it == found.end())
                continue;
            const QVariant value = attributeValue(a.kind, it->second, found, s);
            if (value.isValid()) {
                result.insert(a.attribute, value);
                // Stops only at a usable value: an Exif date that does not parse still leaves the
                // XMP and IPTC dates their turn.
                break;
            }
        }
    }
    return result;
}

// Exiv2's XMP decoding registers namespaces in process-wide tables: with this lock handed to
// the XMP toolkit once, Exiv2 serialises those calls itself and files are read in parallel.
void lockXmpToolkit(void* mutex, bool lock)
{
    auto* xmpMutex = static_cast<std::recursive_mutex*>(mutex);
    if (lock)
        xmpMutex->lock();
    else
        xmpMutex->unlock();
}

} // namespace

// Safe to call repeatedly and from several threads: one call does the work, and the others return
// only once it is done.
void PrepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        // Static because the toolkit keeps this pointer and locks through it long after the lambda
        // has returned.
        static std::recursive_mutex xmpMutex;
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmpToolkit, &xmpMutex);
    });
}

EmbeddedMetadata ReadEmbeddedMetadata(const MetadataFile& file)
{
    EmbeddedMetadata result;
    // Has to come before the first use of Exiv2 below, so that XMP is never decoded without the
    // lock.
    PrepareExiv2();
    // Exiv2 reads the bytes in place; they outlive the image.
    const std::optional<QByteArray>& bytes = file.bytes();
    // Bytes already held by the file object are read from memory; otherwise Exiv2 opens the path
    // itself.
    try {
        // A file of our own: Exiv2 would fetch a path that reads as a URL.
        Exiv2::BasicIo::AutoPtr io(bytes
                ? static_cast<Exiv2::BasicIo*>(new Exiv2::MemIo(
                    reinterpret_cast<const Exiv2::byte*>(bytes->constData()), long(bytes->size())))
                : new Exiv2::FileIo(QFile::encodeName(file.path()).toStdString()));
        // Takes over ownership of io, and returns null when no format matches.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(io);
        if (!image.get())
            return result;
        // Set before the metadata is read, so a damaged picture still counts as a known format.
        result.formatKnown = true;
        // Has its own handler so that damage here does not skip the attributes, size and profile
        // below.
        try {
            image->readMetadata();
        } catch (const std::exception&) {
            // Keep what was read before the damage.
        }
        result.attributes = attributes(*image);
        // Unless both sides are known, the size keeps its default, which is empty.
        if (image->pixelWidth() > 0 && image->pixelHeight() > 0)
            result.pixelSize = QSize(image->pixelWidth(), image->pixelHeight());
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* icc = image->iccProfile();
            // Copies the profile, since the buffer belongs to the image and goes with it at the
            // end of this block.
            result.iccProfile
                = QByteArray(reinterpret_cast<const char*>(icc->pData_), qsizetype(icc->size_));
        }
    } catch (const std::exception&) {
        // Not a picture Exiv2 knows, or unreadable metadata: what was gathered stays.
    }
    return result;
}

} // namespace spotlight
