#pragma once

// The version 7 application's host layer as its session takes it: the window form and the
// document scan over the InDesign script object, the thumbnail exports, the link tool's
// relinks and updates through the script object, and the information panel's requests.

#include "browser/session/BrowserSession.h"

class InDesignScript;

// Both must outlive the session.
BrowserHost InDesign7Host(InDesignScript& script, ThumbnailExports& exports);

// The link tool's relinks and updates of one picture, sent to the InDesign in use
// (gInDesignAppPath) through the script object, which must outlive them.
LinkRequests InDesign7LinkRequests(InDesignScript& script);
