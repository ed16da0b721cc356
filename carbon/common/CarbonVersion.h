#pragma once

// What tells the three Carbon-era XTensions (versions 5, 4.01, 3.01) apart: one object per
// version with its kit, the callback codes its hook callback asks for, the steps of its
// set-up in their order, its registrations, its resources and the routines whose body is its
// own. The common code reads the version it was activated with from here.

#include "platform/xtkit/XTKitVersions.h"

#include <cstdint>
#include <span>

class PreferenceSchema;
struct FSRef;

namespace carbon {

struct PrefLayout;
struct MainDialogForm;
class DialogRecords;

// The steps of set-up. A failing step among the first ones (the set-up record, the host's
// groups, Web, colour management, Layers) refuses the activation; the resources and the
// registrations are not checked; Drop Shadow is optional.
enum class SetupStep {
    initRecord, // the kit's set-up record (its revision, build and word)
    prebuiltGroups, // by group id: Unicode, graphics, strings, OpenType
    functionGroups, // every function group of the kit
    libraryGroups, // the version 3.01 kit's form of the prebuilt groups
    web, // the Web XTension's five groups and callback base
    colourManagement, // its five groups and callback base
    layers, // its callback base and first group
    resources, // the resource specification
    registrations,
    dropShadow,
    preferences,
};

// A callback set-up registers: a host code, or one of the XTension's own (a global the hook
// callback filled).
struct Registration {
    std::int32_t code;
    const std::int32_t* ownCode; // when set, the code is *ownCode
    XTCallbackProc procedure;
};

struct CarbonVersion {
    const xtkit::XTKitVersion* kit;
    std::span<std::int32_t* const> ownCodes; // the hook callback fills them, in this order
    std::span<const SetupStep> setup;
    std::span<const Registration> registrations;
    // Asked for the Layers XTension's function group ('QLYI' in version 5).
    XTensionID layersGroupXTension;
    const char* bundleIdentifier; // of the resource bundle
    const char* stringsFile;
    const char* nibFile;
    const char* userGuide; // a resource of the bundle, opened by the options panel (null: none)
    // The preference record's layout and the file the host keeps it in (by name, in its
    // preferences folder); the schema of the preference dictionary beside it (null: none).
    const PrefLayout& (*preferenceLayout)();
    const char* preferenceFileName;
    const PreferenceSchema& (*preferenceDictionary)();
    // The menu command and the shortcut tell the host the command is done before the dialog
    // opens (not in version 3.01).
    bool postCommandBeforeOpen;
    // Frees the picture lists of the version's record.
    void (*disposePictureLists)();
    // The records as the main dialog and its views ask for them.
    DialogRecords& (*dialogRecords)();
    // When set, the preference file is named by this string of the strings list instead.
    std::int16_t preferenceFileString = 0;
    // Command, Option and Shift held at set-up keep the defaults (not in version 3.01).
    bool heldKeysAskForDefaults = true;
    // When set, asked at every timer tick of the main dialog with the ticks counted since it
    // opened or last re-checked: true re-checks the listed picture files (versions 3.01, 4.01).
    bool (*recheckOnTick)(std::int32_t& ticks) = nullptr;
    // The main dialog's own form (null: version 5's) and a nib read after `nibFile`, whose
    // resources replace its resources of the same id (null: none).
    const MainDialogForm* mainDialog = nullptr;
    const char* ownNibFile = nullptr;
    // The link panel's update of the selected links, the list's double-click action; null in a
    // version without the panel.
    void (*updateSelectedLinks)() = nullptr;
    // The relink of the selected picture to a file chosen in the search or link panel (null:
    // version 5's).
    void (*relinkPicture)(FSRef reference, bool retain, bool everyOccurrence) = nullptr;
    // The link panel asks for its folders through the host's choose-folder dialog (version
    // 4.01) rather than the system's panel.
    bool hostChoosesFolders = false;
};

} // namespace carbon
