/*
 * Maps a version text to a release selector by two fixed character positions, and bundles that
 * test with the texts shown for these releases.
 */
#include "indesign/v5/InDesignCS5.h"

namespace {

qint64 digitAt(const QString& text, qsizetype index)
{
    const QChar c = text.at(index);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

} // namespace

qint64 InDesignCS5Release(const QString& shortVersion)
{
    // Keeps both character reads below within the text.
    if (shortVersion.size() < 3)
        return 0;
    const qint64 major = digitAt(shortVersion, 0);
    // Index 2 skips the dot: "7.5.3" gives 7 and 5, hence CS5.5, while "7.1" gives 7 and 1, which
    // is no release.
    const qint64 minor = digitAt(shortVersion, 2);
    if (major == 7)
        return minor == 0 ? kInDesignCS5 : minor >= 5 ? kInDesignCS55 : 0;
    return major == 8 ? kInDesignCS6 : 0;
}

InDesignHostProfile InDesignCS5AndCS6()
{
    InDesignHostProfile host;
    host.versionQualifies
        = [](const QString& shortVersion) { return InDesignCS5Release(shortVersion) != 0; };
    host.notRunningText = QStringLiteral("Adobe InDesign CS5/5.5 \ror CS6 not running");
    host.noDocumentText = QStringLiteral("No document is open \rin ");
    host.noDocumentTextNamesInDesign = true;
    host.modalDialogText = QStringLiteral("A modal dialog is open \rin ");
    host.modalWaitAsksHeldInDesignFirst = true;
    return host;
}
