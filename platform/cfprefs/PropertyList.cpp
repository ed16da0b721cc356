/*
 * Converts between property list bytes or files and QVariant trees, with libplist doing the
 * parsing and the XML output. Reading takes the whole file through a size check and a shape check
 * to libplist, and toVariant then copies the nodes into Qt values recursively. Writing runs the
 * other way: fromVariant builds a node tree, which becomes XML in memory before the target file is
 * touched. A value that fails to convert ends the whole conversion, with the reason passed up
 * through an optional error pointer. A tree that was read may hold UnwritableValue entries, which
 * must be stripped before it is written.
 */
#include "platform/cfprefs/PropertyList.h"

#include "platform/cfprefs/AtomicFile.h"
#include "platform/cfprefs/PropertyListShape.h"
#include "platform/cfprefs/WholeFile.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace cfprefs {

namespace {

// Property list dates count from 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceDateMSecs = 978307200000;

constexpr PropertyListShapeLimits kShapeLimits { kMaxPropertyListDepth, kMaxPropertyListValues,
    kMaxPropertyListExpandedBytes };

// plist_t is a void pointer, so unique_ptr needs this deleter. Freeing a node also frees those
// attached beneath it, so a PlistPtr must own a root or a node not yet attached.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

const QString kTextHoldsNul = QStringLiteral("a text holds a NUL character");

void setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

std::optional<QVariant> toVariant(plist_t node, QString* error);

// Walked with the iterator: getting an item by its index takes time in proportion to it.
std::optional<QVariant> arrayToVariant(plist_t node, QString* error)
{
    QVariantList list;
    list.reserve(plist_array_get_size(node));
    plist_array_iter iter = nullptr;
    plist_array_new_iter(node, &iter);
    // Stays empty until the end of the array is reached, so a failed item leaves by break and the
    // iterator is still freed below.
    std::optional<QVariant> result;
    for (;;) {
        plist_t value = nullptr;
        plist_array_next_item(node, iter, &value);
        if (!value) {
            result = QVariant(std::move(list));
            break;
        }
        std::optional<QVariant> item = toVariant(value, error);
        if (!item)
            break;
        list.append(std::move(*item));
    }
    std::free(iter);
    return result;
}

std::optional<QVariant> dictToVariant(plist_t node, QString* error)
{
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    std::optional<QVariant> result;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!value) {
            // The key is an allocated copy that the caller frees; at the end it is null, which
            // free accepts.
            std::free(key);
            result = QVariant(map);
            break;
        }
        const QString name = QString::fromUtf8(key);
        std::free(key);
        std::optional<QVariant> item = toVariant(value, error);
        if (!item)
            break;
        // QVariantMap sorts by key, so the order of the entries in the file is not kept.
        map.insert(name, std::move(*item));
    }
    std::free(iter);
    return result;
}

std::optional<QVariant> toVariant(plist_t node, QString* error)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return QVariant(qint64(value));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return QVariant(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The explicit length keeps a NUL from ending the text early, so the check below can see
        // it. Such a text becomes an UnwritableValue rather than an error, and the rest of the
        // list is still read.
        QString string = QString::fromUtf8(text, qsizetype(length));
        if (string.contains(QChar(0)))
            return QVariant::fromValue(UnwritableValue { kTextHoldsNul });
        return QVariant(std::move(string));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // Copies the bytes, because the pointer belongs to the node, which is freed with its tree
        // after the conversion.
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Seconds are widened first, as an int32_t product would overflow after about 24 days. For
        // example, 86400 seconds gives 978307200000 + 86400000 = 978393600000, which is 2001-01-02
        // 00:00:00 UTC.
        const qint64 msecs = kReferenceDateMSecs + qint64(seconds) * 1000 + microseconds / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    }
    case PLIST_ARRAY:
        return arrayToVariant(node, error);
    case PLIST_DICT:
        return dictToVariant(node, error);
    default:
        setError(error, QStringLiteral("unsupported value in the property list"));
        return std::nullopt;
    }
}

PlistPtr fromVariant(const QVariant& value, int depth, QString* error);

PlistPtr stringNode(const QString& text, QString* error)
{
    // plist_new_string takes a C string, so a NUL would cut the text short without notice.
    if (text.contains(QChar(0))) {
        setError(error, kTextHoldsNul);
        return nullptr;
    }
    return PlistPtr(plist_new_string(text.toUtf8().constData()));
}

PlistPtr dateNode(const QDateTime& date, QString* error)
{
    if (!date.isValid()) {
        setError(error, QStringLiteral("invalid date"));
        return nullptr;
    }
    const qint64 msecs = date.toMSecsSinceEpoch() - kReferenceDateMSecs;
    // Rounds down, also before 2001, so that the microseconds below are not negative. With msecs =
    // -1 this gives -1 second and (-1 + 1000) * 1000 = 999000 microseconds, which toVariant turns
    // back into -1 ms.
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    if (seconds < std::numeric_limits<int32_t>::min()
        || seconds > std::numeric_limits<int32_t>::max()) {
        setError(error, QStringLiteral("date out of range"));
        return nullptr;
    }
    const qint64 microseconds = (msecs - seconds * 1000) * 1000;
    return PlistPtr(plist_new_date(int32_t(seconds), int32_t(microseconds)));
}

PlistPtr arrayNode(const QVariantList& list, int depth, QString* error)
{
    PlistPtr array(plist_new_array());
    for (const QVariant& item : list) {
        PlistPtr node = fromVariant(item, depth + 1, error);
        if (!node)
            return nullptr;
        // The array takes ownership of the node, hence release. On an early return above, the
        // array's own PlistPtr frees the items appended so far.
        plist_array_append_item(array.get(), node.release());
    }
    return array;
}

// Takes a QVariantMap or a QVariantHash; with a hash the order of the written entries is not
// fixed.
template <typename Map> PlistPtr dictNode(const Map& map, int depth, QString* error)
{
    PlistPtr dict(plist_new_dict());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys are passed as C strings too: two keys that differ after a NUL would be cut to the
        // same key, and one would replace the other.
        if (it.key().contains(QChar(0))) {
            setError(error, QStringLiteral("a dictionary key holds a NUL character"));
            return nullptr;
        }
        PlistPtr node = fromVariant(it.value(), depth + 1, error);
        if (!node)
            return nullptr;
        plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), node.release());
    }
    return dict;
}

PlistPtr fromVariant(const QVariant& value, int depth, QString* error)
{
    const int type = value.typeId();
    const bool container = type == QMetaType::QVariantList || type == QMetaType::QStringList
        || type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
    // depth counts the containers around the value, 0 at the root. With a limit of 128, containers
    // at depths 0 to 127 are accepted, and a scalar at depth 128 still passes. This also bounds
    // the recursion.
    if (container && depth >= kMaxPropertyListDepth) {
        setError(error, QStringLiteral("nested too deeply"));
        return nullptr;
    }
    if (isIntegerValueType(type)) {
        const bool isUnsigned = type == QMetaType::ULong || type == QMetaType::ULongLong;
        // Reading yields qint64, so 2^63 or more would come back negative. The narrower unsigned
        // types fit and need no check.
        if (isUnsigned && value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            setError(error, QStringLiteral("integer out of range"));
            return nullptr;
        }
        return PlistPtr(
            plist_new_uint(isUnsigned ? value.toULongLong() : uint64_t(value.toLongLong())));
    }
    switch (type) {
    case QMetaType::Bool:
        return PlistPtr(plist_new_bool(value.toBool()));
    case QMetaType::Float:
    case QMetaType::Double:
        return PlistPtr(plist_new_real(value.toDouble()));
    case QMetaType::QString:
        return stringNode(value.toString(), error);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return PlistPtr(plist_new_data(bytes.constData(), uint64_t(bytes.size())));
    }
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime(), error);
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return arrayNode(value.toList(), depth, error);
    case QMetaType::QVariantMap:
        return dictNode(value.toMap(), depth, error);
    case QMetaType::QVariantHash:
        return dictNode(value.toHash(), depth, error);
    default:
        // UnwritableValue has no constant type id to use as a case label, so it is recognised
        // here. Its stored reason becomes the error.
        if (isUnwritableValue(value)) {
            setError(error, value.value<UnwritableValue>().reason);
            return nullptr;
        }
        setError(error,
            QStringLiteral("a value of type %1 has no property list form")
                .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "none")));
        return nullptr;
    }
}

} // namespace

QByteArray toXMLPropertyList(const QVariant& root, QString* error)
{
    PlistPtr node = fromVariant(root, 0, error);
    if (!node)
        return {};
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    // Copies the XML so that the library's buffer can be released with its own function.
    QByteArray result(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return result;
}

std::optional<QVariant> fromPropertyListData(const QByteArray& data, QString* error)
{
    // Comes first because the length is cast to uint32_t below; at most 16777216 bytes fit without
    // loss.
    if (data.size() > kMaxPropertyListFileSize) {
        setError(error, QStringLiteral("too large for a property list"));
        return std::nullopt;
    }
    const bool binary = plist_is_binary(data.constData(), uint32_t(data.size())) != 0;
    // Runs on the raw bytes before libplist builds a node, so excessive nesting or expansion is
    // refused before memory is spent on it. The depth limit also bounds the recursion in
    // toVariant.
    const std::optional<QString> problem = binary ? checkBinaryPropertyListShape(data, kShapeLimits)
                                                  : checkXMLPropertyListShape(data, kShapeLimits);
    if (problem) {
        setError(error, *problem);
        return std::nullopt;
    }
    plist_t parsed = nullptr;
    if (binary)
        plist_from_bin(data.constData(), uint32_t(data.size()), &parsed);
    else
        plist_from_xml(data.constData(), uint32_t(data.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root) {
        setError(error, QStringLiteral("not a valid property list"));
        return std::nullopt;
    }
    return toVariant(root.get(), error);
}

std::optional<QVariant> readPropertyListFile(const QString& path, QString* error)
{
    QString reason;
    const std::optional<QByteArray> data = readWholeFile(path, kMaxPropertyListFileSize, &reason);
    if (!data) {
        setError(error, QStringLiteral("%1: %2").arg(path, reason));
        return std::nullopt;
    }
    std::optional<QVariant> root = fromPropertyListData(*data, &reason);
    if (!root)
        setError(error, QStringLiteral("%1: %2").arg(path, reason));
    return root;
}

bool isUnwritableValue(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<UnwritableValue>();
}

// Goes down into lists and maps, the two container types that toVariant builds. A container left
// with no entries is kept as an empty one.
std::optional<QVariant> withoutUnwritableValues(const QVariant& tree)
{
    if (isUnwritableValue(tree))
        return std::nullopt;
    switch (tree.typeId()) {
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& item : tree.toList()) {
            // Items after a dropped one move down: a list of 1, an unwritable value and 3 becomes
            // 1, 3.
            if (std::optional<QVariant> kept = withoutUnwritableValues(item))
                list.append(std::move(*kept));
        }
        return QVariant(std::move(list));
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        // Held in a local because each toMap call returns its own map, and cbegin and cend must
        // come from the same one.
        const QVariantMap source = tree.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (std::optional<QVariant> kept = withoutUnwritableValues(it.value()))
                map.insert(it.key(), std::move(*kept));
        }
        return QVariant(std::move(map));
    }
    default:
        return tree;
    }
}

bool writePropertyListFile(const QString& path, const QVariant& root, QString* error)
{
    QString reason;
    // The whole tree is converted first, so a value that cannot be represented is reported before
    // the file is touched.
    const QByteArray xml = toXMLPropertyList(root, &reason);
    if (xml.isEmpty()) {
        setError(error, QStringLiteral("%1: %2").arg(path, reason));
        return false;
    }
    return writeFileAtomically(path, xml, error);
}

} // namespace cfprefs

// Bool is left out so that fromVariant stores it as a boolean. The char types count as numbers,
// not as text.
bool cfprefs::isIntegerValueType(int typeId)
{
    switch (typeId) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool cfprefs::isRealValueType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}
