#pragma once

// Values of the picture record that follow from what the scan learns: the page key, the
// name, volume and folder of the linked file, and the Finder label's colour name.

#include <QString>

// Where a graphic lies, as the record's pageNumber, pageText, onPasteboard and onMasterPage.
// A default PageKey is "on no page": number 0, empty text. Master spreads are numbered
// from -999, so they sort before every document page.
struct PageKey {
    qint64 pageNumber = 0;
    QString pageText;
    bool onPasteboard = false;
    bool onMasterPage = false;

    bool operator==(const PageKey&) const = default;
};

// pagePosition is the 1-based position of the page in the document.
PageKey DocumentPageKey(qint64 pagePosition, const QString& sectionPrefix, const QString& pageName);
// "PB (n)" with the number of the spread's first page.
PageKey PasteboardPageKey(qint64 spreadFirstPageNumber);
// masterPosition is the 1-based index of the master spread.
PageKey MasterSpreadPageKey(qint64 masterPosition, const QString& masterName);

// The last component of the POSIX path; "[Not a picture file]" when it is empty (no path, or
// a path ending in "/").
QString PictureNameFromPosixPath(const QString& posixPath);

// The first and the next-to-last component of a colon-separated HFS path; "-" when the
// picture has no disk file, when the path has too few components or the component is empty.
QString VolumeFromHFSPath(const QString& hfsPath, bool hasDiskFile);
QString FolderFromHFSPath(const QString& hfsPath, bool hasDiskFile);

// 1 "Gray", 2 "Green", 3 "Purple", 4 "Blue", 5 "Yellow", 6 "Red", 7 "Orange", else "None".
QString FinderLabelText(qint64 finderLabel);

// A resolution as the list shows it: "%.0f dpi" in the localized number format; "-" when it
// is not finite and above 0.
QString ResolutionText(float resolution);

// "12.5°" in the localized number format.
QString AngleText(float angle);
// "50.0%" for one scale, "75.0% × 60.0%" (thin spaces around the ×) for two.
QString ScalingText(float scaleX, float scaleY);
