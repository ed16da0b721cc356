/*
 * Runs a new version 7 scan for each traversal, with this controller itself receiving the scan's
 * progress.
 */
#include "indesign/v7/TableController7.h"

#include "indesign/v7/DocumentScan7.h"

TableController7::TableController7(MainWindow& window, InDesignScript& script)
    : TableController(window)
    , script_(script)
{
}

void TableController7::TraverseImages(qint64 pictureID, qint64 transferType)
{
    DocumentScan7(script_, *this).TraverseImages(pictureID, transferType);
}
