/*
 * Looks a key up in a fixed table by comparing whole strings, case included, so "$ID/eps" is
 * unknown.
 */
#include "sim/indesign/model/TranslateKeyString.h"

namespace sim::indesign {

std::optional<QString> translateKeyString(const QString& key)
{
    // Both columns are read as Latin-1, so UTF-8 text here would come out garbled.
    static const struct {
        const char* key;
        const char* text;
    } table[] = {
        { "$ID/Embedded", "Embedded" },
        { "$ID/None", "None" },
        { "$ID/CMSUseDocDefault", "Use Document Default" },
        { "$ID/#Links_RGB", "RGB" },
        { "$ID/#Links_CMYK", "CMYK" },
        { "$ID/EPS", "EPS" },
        { "$ID/TIFF", "TIFF" },
    };
    for (const auto& entry : table) {
        if (key == QLatin1String(entry.key))
            return QString::fromLatin1(entry.text);
    }
    return std::nullopt;
}

} // namespace sim::indesign
