#pragma once

// Typed reads of JSON values that name the offending field by its path
// ("graphics[3].scale.x: expected a number"). Only the first problem is kept: later reads still
// answer, so a reader can go on and check ok() at the end.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace sim {

enum class Presence { required, optional };

// The largest whole number a JSON number holds without rounding (its neighbour above reads as
// 2^53): the largest id the files may give.
inline constexpr qint64 kLargestWholeNumber = (qint64(1) << 53) - 1;

// A value and where it sits in the document.
struct Field {
    QJsonValue value;
    QString path;
};

// The member key of an object at path, and item index of an array.
Field member(const QJsonObject& object, const QString& path, const char* key);
Field item(const QJsonArray& array, const QString& path, qsizetype index);

class JsonReader {
public:
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    // Records "path: problem" unless a problem is already recorded.
    void fail(const QString& path, const QString& problem);

    // Each answers nothing when the value is absent (or null) and optional, or when it is
    // wrong, which is recorded. A required value that is absent is recorded too.
    std::optional<QJsonObject> object(const Field& field, Presence);
    std::optional<QJsonArray> array(const Field& field, Presence);
    std::optional<QString> string(const Field& field, Presence);
    // A string that can name a file: not empty, without U+0000 (which would end the name
    // the system is given, so a file other than the one named would be used).
    std::optional<QString> filePath(const Field& field, Presence);
    std::optional<double> number(const Field& field, Presence);
    std::optional<qint64> integer(const Field& field, Presence, qint64 minimum, qint64 maximum);
    std::optional<bool> boolean(const Field& field, Presence);
    // An ISO 8601 date and time with a time zone ("2024-03-14T09:26:53Z") that lies within
    // the years 1 to 9999 in UTC.
    std::optional<QDateTime> date(const Field& field, Presence);
    // The index of the value among the names.
    std::optional<int> name(const Field& field, Presence, const QStringList& names);

private:
    bool present(const Field& field, Presence presence, const char* expected);

    QString error_;
};

} // namespace sim
