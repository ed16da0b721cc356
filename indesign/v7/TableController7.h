#pragma once

// The version 7 application's list controller: its scan reads the front document through
// the InDesign script object.

#include "browser/window/TableController.h"

class InDesignScript;

class TableController7 final : public TableController {
    Q_OBJECT

public:
    TableController7(MainWindow& window, InDesignScript& script);

    void TraverseImages(qint64 pictureID, qint64 transferType) override;

private:
    InDesignScript& script_;
};
