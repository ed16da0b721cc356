#pragma once

// The preference accessors every controller class carries: one value of the process-wide
// preference dictionary and of the open-with list (see Globals).

#include <QString>
#include <QVariant>

class GlobalsAccess {
public:
    // The value stored under the key, or an invalid QVariant when there is none.
    QVariant getGlobal(const QString& key) const;
    // Stores the value under the key; an invalid value is not stored.
    void setGlobal(const QVariant& value, const QString& key);
    // The value under the key in the open-with list's entry at the index; invalid when the
    // index is outside the list or the entry has no such key.
    QVariant getOpenWithAppListGlobal(const QString& key, qsizetype index) const;

protected:
    ~GlobalsAccess() = default;
};
