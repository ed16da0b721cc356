#pragma once

// Relinking and updating pictures in the host, each followed by a fresh read of the picture
// (the deliverable's scan of that one picture), so the lists show what the host did. A relink
// counts only when the host reported no failure and the read shows the picture linking the new
// file and not missing; an update only when the read shows the picture OK. The relink results
// (kRelinkDone …) are BrowserActions.h's.

#include "browser/core/BrowserActions.h"
#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"

#include <QString>

#include <functional>

// The host's script reports, while a relink request runs, that it could not relink.
void NoteRelinkingFailed();

struct PictureRelink {
    qint64 result = kRelinkNotTaken;
    // The full-list record's id afterwards: the host may give a relinked picture a new id.
    qint64 pictureID = -1;
};

// Relinks the picture to newPath (an empty path is none) and reads it again. The record is the
// caller's copy: its id finds the picture in the full list, its status tells a picture
// without a disk file, which is not sent.
PictureRelink RelinkPicture(
    const LinkRequests& host, const picinfo& record, const QString& newPath, bool showError);

struct OccurrenceRelinks {
    qint64 relinked = 0;
    qint64 failed = 0; // refused or not taken; pictures without a disk file are neither
};

// Relinks, in full-list order, every full-list record that links exactly oldPath, except the
// one with exceptPictureID (0 excepts none), to newPath, without the host's errors; the list
// is redrawn after each when reloadTable is set. Nothing without a new path.
OccurrenceRelinks RelinkOtherOccurrences(const LinkRequests& host, const QString& oldPath,
    const QString& newPath, qint64 exceptPictureID, bool reloadTable);

// Sends the update of the picture with that id and reads it again, under the id the host
// gave it: true when it reads OK. Nothing is sent for an id the full list does not hold.
bool UpdatePicture(const LinkRequests& host, qint64 pictureID);
// The same for embedding: true when it reads embedded.
bool EmbedPicture(const LinkRequests& host, qint64 pictureID);

// Relinks, in full-list order, every missing picture whose file name is exactly (bytes and
// letter case) the name of a file directly in the folder to that file, redrawing the list after
// each. confirm is asked once, with the first such picture's file name, before any relink; a
// false answer relinks none. Answers how many relinks took.
qint64 RelinkMissingPicturesInFolder(const LinkRequests& host, const QString& folder,
    const std::function<bool(const QString& firstName)>& confirm);
