#pragma once

// The information panel's print setting and show in layout, done by QuarkXPress on the
// picture's box. Main thread, as the host demands.

#include "browser/tools/info/InfoPanelHost.h"
#include "xtension/common/XTHost.h"

namespace xtension {

class XTInfoPanelHost final : public InfoPanelHost {
public:
    explicit XTInfoPanelHost(const XTHost& host);

    // Copies the box's record, clears its suppress-printout flag for "changeToPrint" 1 and
    // sets it otherwise, writes it back and has the host's error reporter report the answer
    // (the reporter shows only a failure).
    void setPicturePrintStatus(const QVariantMap& arguments) override;
    // The current layout's view switched to the picture's master spread (the layout pages for
    // a picture on a page), scrolled to the box, which becomes the current box.
    void revealPictureInDocument(const QVariantMap& arguments) override;

private:
    const XTHost& host_;
};

} // namespace xtension
