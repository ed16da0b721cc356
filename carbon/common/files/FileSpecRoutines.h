#pragma once

// The file-specification routines the Carbon-era XTensions share with the version 3.1
// application's engine: built without the XTension kit or its dialogs, so both link them.

#include "platform/carbon/FSSpec.h"
#include "platform/carbon/LocalString.h"

namespace launchservices {
class DefaultApplicationCache;
}

namespace carbon {

enum : OSErr {
    kLSApplicationNotFoundErr = -10814,
};

// The same volume, folder and name. Names are compared whole and byte for byte: these
// volumes tell "a.tif" from "A.tif", and two names that share their first 63 bytes are two
// files.
bool FilesAreTheSame(const FSSpec& first, const FSSpec& second);

// The application that opens the document: the default one of its content type, else of the
// type its name's extension gives. The document's Finder information is read first and its
// error returned at once; kLSApplicationNotFoundErr when no application takes the file.
// The creator is the document's (0 here: files carry no creator codes). A cache answers a
// content type asked before (a scan's many files), from any thread.
OSErr FindApplicationFromDocument(const FSSpec& document, FSSpec* application, OSType* creator,
    launchservices::DefaultApplicationCache* applications = nullptr);

// The name the user reads; empty when it cannot be had.
void GetFileNameFromFileFSSpec(const FSSpec& spec, LocalString& text);

} // namespace carbon
