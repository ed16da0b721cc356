/*
 * Puts a text between curly double quotes, the text itself unchanged.
 */
#include "sim/common/Quoted.h"

namespace sim {

QString quoted(const QString& text)
{
    return u'\u201C' + text + u'\u201D';
}

} // namespace sim
