#pragma once

// A path shown as its components, "/" first; a click on one hands out that component's file
// URL in its encoded form, which PathOfFileURL turns back into the path once.

#include <QLabel>
#include <QString>

class PathControl : public QLabel {
    Q_OBJECT

public:
    explicit PathControl(QWidget* parent = nullptr);

    // An empty path shows nothing.
    void setPath(const QString& path);
    const QString& path() const { return path_; }

signals:
    void componentClicked(const QByteArray& encodedURL);

private:
    QString path_;
};
