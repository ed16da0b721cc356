#pragma once

#include <QString>

namespace sim {

// Text in typographic quotes, for the hosts' messages.
QString quoted(const QString& text);

} // namespace sim
