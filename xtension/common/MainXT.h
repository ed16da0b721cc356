#pragma once

// The XTension's core object and its life with the host. XTActivateCallback (ActivateXTension
// with the deliverable's identity) passes the version check, makes the one MainXT and
// registers its set-up callback. Set-up binds every group of the kit and the groups of the
// four other XTensions the XTension cannot work without, opens its resource bundle, registers
// the deactivate and language callbacks and makes the menu object; deactivation undoes it
// all. Only the host moves the object between these states, on the main thread.

#include "xtension/common/XTHost.h"
#include "xtension/common/XTensionIdentity.h"

#include <memory>

namespace xtension {

class OrvellaMenu;

// What set-up learnt of the other XTensions: their group ids and base callback codes.
struct OtherXTensionCodes {
    std::uint32_t tableBaseFuncGrp = 0;
    std::int32_t tableBaseCBCode = 0;
    std::uint32_t dropShadowBaseFuncGrp = 0;
    std::int32_t dropShadowBaseCBCode = 0;
    std::uint32_t layersBaseFuncGrp = 0;
    std::int32_t layersBaseCbcode = 0;
    std::uint32_t cmFuncGroupID = 0;
    std::int32_t cmsCoreBaseCbCode = 0;
};

class MainXT {
public:
    // Asks the version check again; only when it passes, and the host takes the set-up
    // callback, is set-up allowed.
    MainXT(xtactivaterec* record, const XTensionIdentity& identity);
    // Closes the resource bundle and lets the menu object go, which unregisters its callbacks.
    ~MainXT();
    MainXT(const MainXT&) = delete;
    MainXT& operator=(const MainXT&) = delete;

    bool GetInitOK() const { return setupAllowed_; }
    // The one instance; nullptr when there is none.
    static MainXT* GetInstance() { return sInstance; }
    void SetLanguageID(std::int16_t language) { languageID_ = language; }
    std::int16_t languageID() const { return languageID_; }

    const XTensionIdentity& identity() const { return identity_; }
    XTHost& host() { return host_; }
    const OtherXTensionCodes& otherXTensions() const { return others_; }
    XTHandle resourceBundle() const { return resourceBundle_; }
    OrvellaMenu* menu() const { return menu_.get(); }

    // Callback code 1: forwards to the instance's ISetupCB.
    static XTError SetupCB(void* cbparam);
    // Callback code 5: the host's new language id.
    static XTError SetLanguageCB(void* cbparam);
    // 0, or XT_REFUSE_ACTIVATION when a step fails; nothing is undone then.
    XTError ISetupCB(xtsetuprec* record);

private:
    // Binds every prebuilt group and every group of the kit; true when none failed.
    bool SetupFuncGroups();
    bool bindOtherXTensions();
    // Opens the resource bundle and its string table; the host's answer to the release of
    // the bundle identifier's string.
    XTError openResources();

    std::int16_t languageID_ = 0;
    bool setupAllowed_ = false;
    XTHandle resourceBundle_ = nullptr;
    std::unique_ptr<OrvellaMenu> menu_;
    XTensionIdentity identity_;
    XTHost host_;
    OtherXTensionCodes others_;

    static MainXT* sInstance;
};

// The body of XTActivateCallback: 0, or XT_REFUSE_ACTIVATION to refuse.
XTError ActivateXTension(xtactivaterec* record, const XTensionIdentity& identity);

// Callback code 4: frees the object the activation made, when there is one.
XTError DeactivateCB(void* cbparam);

// The object the activation made (xtInit); nullptr before and after.
MainXT* ActivatedXTension();

// The host's set-up record while set-up runs; nullptr otherwise.
extern xtsetuprec* xtsetupptr;

} // namespace xtension
