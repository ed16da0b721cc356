/*
 * Both exports go through the same turns object, so one for the web and one of a picture without a
 * disk file cannot overlap, and the caller's cancel flag accompanies the wait.
 */
#include "indesign/v6/ThumbnailExports6.h"

ThumbnailExports6::ThumbnailExports6(indesign::InDesignRequests& glue)
    : glue_(glue)
{
}

QVariant ThumbnailExports6::exportImageForWeb(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return turns_.inTurn(canceled,
        [&] { return indesign::exportForWebAnswer(glue_, arguments, indesign::kItemTimeout); });
}

QVariant ThumbnailExports6::exportNoDiskPicture(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return turns_.inTurn(canceled,
        [&] { return indesign::exportAsJPEGAnswer(glue_, arguments, indesign::kItemTimeout); });
}
