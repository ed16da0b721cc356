#pragma once

// The XTension's link requests: a box relinked to a file through the host, with the host's
// error code kept for the relink result, and a box updated by re-importing its picture.

#include "browser/tools/links/LinkRequests.h"
#include "xtension/common/XTHost.h"

namespace xtension {

// Main thread only; the host must outlive the requests.
LinkRequests XTensionLinkRequests(const XTHost& host);

} // namespace xtension
