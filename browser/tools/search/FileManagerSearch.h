#pragma once

// The File Manager form of the older search, which the version 6 application and the version
// 6 XTension run. On volumes the text is a Mac OS Roman Pascal string: a volume that offers
// the catalog search answers it in one call; any other, or one whose catalog search fails, is
// walked folder by folder by catalog index from its root (SearchVolumeSequentially), every
// file whose stored name holds the text byte for byte a match, hidden files and the insides
// of packages included. Below a root folder it is the version 7 form's walk. Every match
// carries its file specification and the kind read from it.
//
// The one cancel is read before each volume and at each step of a walk; the walks keep their
// own stacks (any depth), enter each folder once, follow no symbolic link and stay on their
// volume.

#include "browser/tools/search/XTSearchEngine.h"
#include "platform/carbon/PascalString.h"

#include <vector>

namespace xtension {

// The text as the volume searches take it: a Mac OS Roman Pascal string of at most 254
// characters; false when it is not one.
bool SearchNameOfText(const QString& text, Str255 name);

// The files among the first batch of the volume's catalog search for the name, each as its
// specification (folders left out), at most maxMatches, appended to specs.
OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, ConstStr255Param name, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<FSSpec>* specs);

// The walk of the volume from its root (directory id 2), up to limit matches; each match is
// told with the volume's entry. Answers the matches found.
qint64 SearchVolumeSequentially(const XTSearchVolume& volume, ConstStr255Param name, qint64 limit,
    const XTSearchRun& run, XTSearchOutcome& outcome);

XTSearchOutcome RunFileManagerSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress);

} // namespace xtension
