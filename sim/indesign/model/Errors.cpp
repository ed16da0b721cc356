/*
 * Builds the two no-such-object errors; they share one error number, so the message alone tells
 * which lookup failed.
 */
#include "sim/indesign/model/Errors.h"

namespace sim::indesign {

Error noSuchGraphic(GraphicId id)
{
    return { kNoSuchObjectErr, QStringLiteral("There is no graphic with the id %1.").arg(id) };
}

Error noSuchDocument(const QString& name)
{
    return { kNoSuchObjectErr, QStringLiteral("There is no open document %1.").arg(quoted(name)) };
}

} // namespace sim::indesign
