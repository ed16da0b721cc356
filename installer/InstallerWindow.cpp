/*
 * Builds the installer's window and the Installer inside it. The constructor first makes the
 * widgets and hands them to the Installer's public pointers, then lays them out, connects the
 * buttons to its actions, and last starts it if no application delegate will. The outcome widgets
 * and the progress bar begin hidden but keep their room, so the layout stays still when they
 * appear. Closing the window runs the handler that was set, if there is one.
 */
#include "installer/InstallerWindow.h"

#include "installer/InstallerTexts.h"
#include "installer/PathControl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace installer {

namespace {

constexpr int kIconSize = 64;
constexpr int kOutcomeIconSize = 32;

// The window's image beside the message of a successful install: a check mark on green.
QPixmap installedImage()
{
    // The pixmap has 64 by 64 pixels for 32 by 32 units, so it stays sharp on dense screens; the
    // drawing below counts in units.
    const qreal ratio = 2;
    QPixmap image(QSize(kOutcomeIconSize, kOutcomeIconSize) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0xa0, 0x43));
    // One unit is left free on each side, so the smoothed edge is not cut off.
    painter.drawEllipse(QRectF(1, 1, kOutcomeIconSize - 2, kOutcomeIconSize - 2));
    QPainterPath check;
    check.moveTo(9, 16.5);
    check.lineTo(14, 21.5);
    check.lineTo(23, 11);
    // The pen was off for the disc and is needed for the check, which is an open line; the brush
    // goes off so that its corner is not filled.
    painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
    return image;
}

QLabel* wrappingLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Hidden until the outcome is shown, without moving the rest of the window meanwhile.
void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    widget->hide();
}

} // namespace

// The Installer is made before the widgets because they are stored in it; as a child of the window
// it is deleted with it.
InstallerWindow::InstallerWindow(const InstallerProfile& profile, InstallerResources resources)
    : installer_(new Installer(profile, std::move(resources), this))
{
    setWindowTitle(profile.windowTitle);
    Installer& in = *installer_;

    in.applicationIcon = new QLabel(this);
    in.applicationIcon->setFixedSize(kIconSize, kIconSize);
    in.applicationIcon->setAlignment(Qt::AlignCenter);
    in.applicationName = wrappingLabel(this);
    QFont nameFont = in.applicationName->font();
    nameFont.setBold(true);
    in.applicationName->setFont(nameFont);
    in.applicationPathControl = new PathControl(this);
    in.chooseApplicationButton = new QPushButton(texts::kChoose, this);

    in.afterInstallationIcon = new QLabel(this);
    in.afterInstallationIcon->setFixedSize(kOutcomeIconSize, kOutcomeIconSize);
    in.afterInstallationIcon->setPixmap(installedImage());
    keepPlaceWhenHidden(in.afterInstallationIcon);
    in.afterInstallationMessage = wrappingLabel(this);
    in.afterInstallationMessage->setText(profile.installedMessage);
    keepPlaceWhenHidden(in.afterInstallationMessage);
    in.howToUseProductTextField = wrappingLabel(this);
    in.howToUseProductTextField->setText(profile.howToUseProduct);
    keepPlaceWhenHidden(in.howToUseProductTextField);

    in.workingIndicator = new QProgressBar(this);
    // A range of 0 to 0 makes the bar show that work is going on, without a percentage.
    in.workingIndicator->setRange(0, 0);
    in.workingIndicator->setTextVisible(false);
    in.workingIndicator->setMaximumWidth(120);
    keepPlaceWhenHidden(in.workingIndicator);
    in.uninstallButton = new QPushButton(texts::kUninstall, this);
    in.installButton = new QPushButton(texts::kInstall, this);
    in.installButton->setDefault(true);

    auto* application = new QVBoxLayout;
    application->addWidget(in.applicationName);
    application->addWidget(in.applicationPathControl);
    auto* choose = new QHBoxLayout;
    choose->addWidget(in.chooseApplicationButton);
    choose->addStretch();
    application->addLayout(choose);
    auto* top = new QHBoxLayout;
    top->addWidget(in.applicationIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    // The stretch of 1 gives this column the width the icon leaves.
    top->addLayout(application, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* outcome = new QHBoxLayout;
    outcome->addWidget(in.afterInstallationIcon, 0, Qt::AlignTop);
    outcome->addSpacing(8);
    outcome->addWidget(in.afterInstallationMessage, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(in.workingIndicator);
    buttons->addStretch();
    buttons->addWidget(in.uninstallButton);
    buttons->addWidget(in.installButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addSpacing(8);
    layout->addLayout(outcome);
    layout->addWidget(in.howToUseProductTextField);
    // Takes up spare height, so the buttons stay at the bottom edge.
    layout->addStretch();
    layout->addLayout(buttons);

    connect(in.chooseApplicationButton, &QPushButton::clicked, &in,
        &Installer::chooseApplicationButtonAction);
    connect(in.installButton, &QPushButton::clicked, &in, &Installer::installButtonAction);
    connect(in.uninstallButton, &QPushButton::clicked, &in, &Installer::uninstallButtonAction);

    resize(defaultSize());
    // Comes last because awakeFromNib works on the widgets stored above. With a delegate, the
    // start is left to runInstallerProgram.
    if (!profile.startsFromAppDelegate) {
        setWindowWillClose([&in] { in.windowWillClose(); });
        in.awakeFromNib();
    }
}

QSize InstallerWindow::defaultSize()
{
    return { 560, 300 };
}

void InstallerWindow::closeEvent(QCloseEvent* event)
{
    // The event is accepted first, so the handler has no say in whether the window closes.
    event->accept();
    if (windowWillClose_)
        windowWillClose_();
}

} // namespace installer
