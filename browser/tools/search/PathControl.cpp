/*
 * Builds a rich-text label whose links each carry a component's encoded URL, and passes a clicked
 * link on as bytes.
 */
#include "browser/tools/search/PathControl.h"

#include "browser/tools/search/FoundFileInfo.h"

PathControl::PathControl(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this,
        [this](const QString& link) { emit componentClicked(link.toUtf8()); });
}

void PathControl::setPath(const QString& path)
{
    path_ = path;
    QStringList links;
    for (const PathComponent& component : PathComponentsOf(path))
        links << QStringLiteral("<a href=\"%1\">%2</a>")
                     .arg(QString::fromLatin1(component.url.toEncoded()).toHtmlEscaped(),
                         component.title.toHtmlEscaped());
    setText(links.join(QStringLiteral(" \u25B8 ")));
}
