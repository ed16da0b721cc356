#pragma once

// A meta-list: the typed entries an XTension gives an item (a styled text, an icon, a
// picture, an owner's bytes that its drawing procedure draws), under a tag.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace sim::quarkxpress {

struct MetaListEntry {
    enum class What { text, icon, picture, ownerDrawn };
    What what = What::text;
    std::uint32_t tag = 0;
    std::int32_t kind = 0; // a text's kind word
    std::int16_t attribute = 0; // a text's attributes (xtcarbon.h)
    std::int32_t value = 0;
    QString text;
    std::int16_t resource = 0; // an icon's or picture's id
    std::uint32_t owner = 0; // an owner-drawn entry's XTension, and its bytes
    QByteArray data;
    bool operator==(const MetaListEntry&) const = default;
};

struct MetaList {
    QList<MetaListEntry> entries;
    bool operator==(const MetaList&) const = default;
};

} // namespace sim::quarkxpress
