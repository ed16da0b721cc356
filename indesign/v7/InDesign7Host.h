#pragma once

// The version 7 application's host layer as its session takes it: the window form and the
// document scan over the InDesign script object, the thumbnail exports, the link tool's
// relinks and updates through the script object, and the information panel's requests.

#include "browser/session/BrowserSession.h"

class InDesignScript;

// Both must outlive the session.
BrowserHost InDesign7Host(InDesignScript& script, ThumbnailExports& exports);
