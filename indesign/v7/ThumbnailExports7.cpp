/*
 * Sends preview exports to the script object; both kinds queue on the same turns_ object, so they
 * also wait for each other, and each passes its caller's cancel flag.
 */
#include "indesign/v7/ThumbnailExports7.h"

#include "indesign/v7/InDesignScript.h"

ThumbnailExports7::ThumbnailExports7(InDesignScript& script)
    : script_(script)
{
}

QVariant ThumbnailExports7::exportImageForWeb(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return turns_.inTurn(canceled, [&] { return script_.exportImageForWeb(arguments); });
}

QVariant ThumbnailExports7::exportNoDiskPicture(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return turns_.inTurn(canceled, [&] { return script_.exportNoDiskPicture(arguments); });
}
