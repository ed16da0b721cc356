#pragma once

// A Quick Look thumbnail of one file in an image view, asked through the process's
// ThumbnailRequests so that the main thread never waits for a render: the view shows the
// stand-in image it is given (the file's icon) until the thumbnail is made, then the thumbnail;
// a file Quick Look cannot render keeps the stand-in. Showing another file, or clearing the
// view, forgets the one before: its thumbnail, when it comes, is not shown.

#include "platform/quicklook/ThumbnailRequests.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;

class ThumbnailLabel : public QObject {
    Q_OBJECT

public:
    ThumbnailLabel(QLabel& view, QSize size, QLThumbnailOptions options = {});
    ~ThumbnailLabel() override;

    void show(const QString& path, const QPixmap& standIn);
    // Empties the view; with an image, shows that alone.
    void clear(const QPixmap& shown = {});
    // The thumbnail is still being made.
    bool isPending() const { return pending_.has_value(); }

private:
    void forget();
    void arrived(const quicklook::ThumbnailRequest& request, const QImage& thumbnail);

    QPointer<QLabel> view_; // the window's: it may go first
    const QSize size_;
    const QLThumbnailOptions options_;
    std::optional<quicklook::ThumbnailRequest> pending_;
};
