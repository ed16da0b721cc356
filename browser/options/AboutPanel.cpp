/*
 * Builds a message box from the bundle's name and version, falling back to the values set on
 * QCoreApplication, and shows it without waiting for an answer.
 */
#include "browser/options/AboutPanel.h"

#include "platform/workspace/Bundle.h"

#include <QCoreApplication>
#include <QMessageBox>

void ShowAboutPanel(QWidget* parent)
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const QString name = bundle ? bundle->name() : QCoreApplication::applicationName();
    QString version = bundle ? bundle->shortVersionString() : QString();
    // Covers both a missing bundle and a bundle without a version; if this is empty too, the
    // version line is left out below.
    if (version.isEmpty())
        version = QCoreApplication::applicationVersion();

    auto* panel = new QMessageBox(parent);
    panel->setObjectName(QStringLiteral("AboutPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setIcon(QMessageBox::Information);
    panel->setWindowTitle(QObject::tr("About %1").arg(name));
    // The text is HTML, so a name holding & or < must be escaped to appear literally.
    panel->setText(QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped()));
    panel->setInformativeText(
        (version.isEmpty() ? QString() : QObject::tr("Version %1").arg(version) + u'\n')
        + QObject::tr("Catalogues every picture placed in the front InDesign document and acts "
                      "on the chosen ones."));
    panel->setStandardButtons(QMessageBox::Ok);
    panel->show();
}
