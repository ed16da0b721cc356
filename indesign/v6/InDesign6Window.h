#pragma once

// The version 6 application's form of the window: the InDesign window's load, modal-dialog
// wait and document switch over InDesign CC or CC 2014, with every activation after the
// first reloading everything. The class operations the compiled script calls back are here.

#include "indesign/common/InDesignWindow.h"
#include "indesign/v6/ScriptChannel.h"

#include <cstdint>

class InDesign6Window : public InDesignWindow {
    Q_OBJECT

public:
    // The documents form and the channel must outlive the window.
    InDesign6Window(MainWindow& mainWindow, const BrowserActions& actions,
        const BrowserProfile& profile, InDesignDocuments& documents, const ScriptChannel& channel,
        InDesignHostProfile host);

    // Reloads also when nothing changed in InDesign; not while a rename, its preview, a search
    // or a relink of search results runs, nor while a wait for a modal dialog is pending (it
    // ends in a load of its own).
    void updateOrvella() override;

    // Called back by "ismodaldialogopen".
    static void SetModalMessageFlag(qint64 flag);
    // The InDesign in use: the held one, detected only while none is held, so that a handler
    // acts on the InDesign whose document is loaded.
    static QString GetCurrentInDesignAppPath();
    // Runs a handler of a script of the bundle; its result read as a boolean, false when it
    // did not run.
    static bool CallASRoutine(const QString& handler, std::int32_t firstArgument,
        std::int32_t secondArgument, const QString& scriptResource);

private:
    const ScriptChannel& channel_;
};
