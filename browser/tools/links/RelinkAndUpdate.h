#pragma once

// The link tool's controller: relinking a picture to a chosen file with its other occurrences
// and the missing pictures of the same folder following, updating modified pictures one at a
// time or all at once, and the relinks the search results ask for. Every relink and update goes
// to the host through LinkRequests and is believed only once the picture, read again, shows
// it. Main thread only.

#include "browser/core/SharedInstance.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/links/LinkRequests.h"
#include "browser/tools/links/PictureRelinks.h"

#include <QObject>
#include <QString>

struct BrowserActions;

class RelinkAndUpdate : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    RelinkAndUpdate(
        const BrowserActions& actions, LinkRequests requests, QObject* parent = nullptr);

    // The one the session installed; nullptr while there is none.
    static RelinkAndUpdate* sharedRelinkAndUpdateInstance()
    {
        return SharedInstance<RelinkAndUpdate>::get();
    }

    void registerActions(BrowserActions& actions);

    // The relink result (PictureRelinks.h). With showingErrors a failure is told in an alert.
    qint64 relinkPictureWithNewPath(
        const picinfo& record, const QString& newPath, bool showingErrors);
    // The other full-list records that link oldPath follow to newPath.
    void updateOccurrencies(
        const QString& oldPath, const QString& newPath, qint64 exceptPictureID, bool reloadTable);
    // Asks to relink the missing pictures whose files lie in the folder of the record's file.
    void checkForMissingPicturesInSameFolder(picinfo record);
    // A modified picture updated, a missing one relinked to a file the user chooses (its other
    // occurrences and same-folder pictures following when the user says so). The relink result
    // for a missing picture, else 0.
    // The record is then the picture as re-read.
    qint64 updateOneLink(picinfo& record);
    void updateSelectedPicturesButtonAction();
    void updateAllModifiedButtonAction();

    // The search results' relink of a found file: its other occurrences follow when
    // "searchReplaceAll" says so. The relink result; the record is then the picture as re-read.
    qint64 relinkOneFoundPicture(picinfo& record, const QString& newPath);

    struct OnePictureRelink {
        qint64 result = 0; // of the picture itself
        qint64 occurrencesFailed = 0;
    };
    // One picture, and its other occurrences when replaceAll is set; the list re-sorted.
    OnePictureRelink relinkOnePicture(
        picinfo& record, const QString& newPath, bool replaceAll, bool showingErrors);

private:
    // The relink with its alerts.
    PictureRelink relink(const picinfo& record, const QString& newPath, bool showingErrors);
    void stopThumbnailExport() const;

    const BrowserActions& actions_;
    const LinkRequests requests_;
};

// The plain functions of the search results (the installed actions').
qint64 RelinkOneFoundPicture(picinfo& record, qint64 displayRow, const QString& newPath);
qint64 RelinkOnePicture(picinfo& record, qint64 displayRow, const QString& newPath, bool replaceAll,
    bool showingErrors);
