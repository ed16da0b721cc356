/*
 * Forwards the information panel's print status and reveal requests unchanged to the script
 * object; its answers are not passed back.
 */
#include "indesign/v7/InfoPanelHost7.h"

#include "indesign/v7/InDesignScript.h"

InfoPanelHost7::InfoPanelHost7(InDesignScript& script)
    : script_(script)
{
}

void InfoPanelHost7::setPicturePrintStatus(const QVariantMap& arguments)
{
    script_.setPicturePrintStatus(arguments);
}

void InfoPanelHost7::revealPictureInDocument(const QVariantMap& arguments)
{
    script_.revealPictureInDocument(arguments);
}
