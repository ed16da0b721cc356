#pragma once

// What a scan test needs: a script object that gives set answers and logs the scan's
// requests, a progress display that logs what the scan shows, answers in the script object's
// shapes, and a fixture that starts and ends with the load's start state.

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/ScanProgress.h"
#include "browser/prefs/Globals.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/tests/NullInDesignScript.h"
#include "tests/support/Printers.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace scantest {

class FakeInDesignScript : public NullInDesignScript {
public:
    // Bulk answers; an invalid QVariant is "nothing".
    QVariant allGraphics;
    QVariant allItemLinks;
    // Per-picture answers by graphic id; an id without an entry answers nothing.
    std::map<qint64, QVariant> oneGraphicProperties;
    std::map<qint64, QVariant> oneItemLink;
    std::map<qint64, bool> noFile;
    std::map<qint64, bool> movie;
    std::map<qint64, QVariant> linkData;
    std::map<qint64, QVariant> movieLinkData;
    std::map<qint64, QVariant> colorSpace;
    std::map<qint64, QVariant> layer;
    std::map<qint64, QVariant> colorProfile;
    std::map<qint64, QVariant> resolution;
    std::map<qint64, QVariant> effectiveResolution;
    // By key; a key without an entry answers nothing.
    QHash<QString, QString> translations;

    // "operation" for the bulk and translation requests, "operation id" for the others.
    QStringList requests;

    QVariant getAllGraphics(const QString&) override { return log("getAllGraphics", allGraphics); }
    QVariant getAllItemLinks(const QString&) override
    {
        return log("getAllItemLinks", allItemLinks);
    }
    QVariant getOneGraphicProperties(const QVariantMap& a) override
    {
        return answer("getOneGraphicProperties", oneGraphicProperties, a);
    }
    QVariant getOneGraphiItemLink(const QVariantMap& a) override
    {
        return answer("getOneGraphiItemLink", oneItemLink, a);
    }
    QVariant getTranslateKeyString(const QVariantMap& a) override
    {
        const QString key = a.value("theString").toString();
        requests << "getTranslateKeyString " + key;
        return translations.contains(key) ? QVariant(translations.value(key)) : QVariant();
    }
    QVariant graphicIsNoFile(const QVariantMap& a) override
    {
        return flag("graphicIsNoFile", noFile, a);
    }
    QVariant graphicIsMovie(const QVariantMap& a) override
    {
        return flag("graphicIsMovie", movie, a);
    }
    QVariant linkDataForPictureID(const QVariantMap& a) override
    {
        return answer("linkDataForPictureID", linkData, a);
    }
    QVariant linkDataForMovieWithPictureID(const QVariantMap& a) override
    {
        return answer("linkDataForMovieWithPictureID", movieLinkData, a);
    }
    QVariant colorSpaceForPictureID(const QVariantMap& a) override
    {
        return answer("colorSpaceForPictureID", colorSpace, a);
    }
    QVariant layerForPictureID(const QVariantMap& a) override
    {
        return answer("layerForPictureID", layer, a);
    }
    QVariant colorProfileForPictureID(const QVariantMap& a) override
    {
        return answer("colorProfileForPictureID", colorProfile, a);
    }
    QVariant resolutionForPictureID(const QVariantMap& a) override
    {
        return answer("resolutionForPictureID", resolution, a);
    }
    QVariant effectiveResolutionForPictureID(const QVariantMap& a) override
    {
        return answer("effectiveResolutionForPictureID", effectiveResolution, a);
    }

    // The requests of the given operation, in order.
    QStringList requestsOf(const QString& operation) const
    {
        return requests.filter(QRegularExpression("^" + operation + "( |$)"));
    }

private:
    QVariant log(const char* operation, const QVariant& value)
    {
        requests << QString::fromLatin1(operation);
        return value;
    }
    QVariant answer(
        const char* operation, const std::map<qint64, QVariant>& answers, const QVariantMap& a)
    {
        const qint64 id = a.value("thePictureID").toLongLong();
        requests << QStringLiteral("%1 %2").arg(QLatin1String(operation)).arg(id);
        const auto found = answers.find(id);
        return found == answers.end() ? QVariant() : found->second;
    }
    QVariant flag(
        const char* operation, const std::map<qint64, bool>& answers, const QVariantMap& a)
    {
        const qint64 id = a.value("thePictureID").toLongLong();
        requests << QStringLiteral("%1 %2").arg(QLatin1String(operation)).arg(id);
        const auto found = answers.find(id);
        return found == answers.end() ? QVariant() : QVariant(found->second);
    }
};

// Logs what the scan shows, and what the lists hold each time the table is redrawn.
class RecordingScanProgress : public ScanProgress {
public:
    QStringList events; // "show min max value", "value n", "hide", "spin", "stop", "clear"
    QStringList countTexts;
    std::vector<qint64> displayCountsAtRedraw;

    void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) override
    {
        events << QStringLiteral("show %1 %2 %3").arg(minimum).arg(maximum).arg(value);
    }
    void setProgressValue(qint64 value) override
    {
        events << QStringLiteral("value %1").arg(value);
    }
    void hideProgressBar() override { events << "hide"; }
    void startSpinner() override { events << "spin"; }
    void stopSpinner() override { events << "stop"; }
    void setCountText(const QString& text) override { countTexts << text; }
    void reloadCurrentTableAndRedisplay() override
    {
        displayCountsAtRedraw.push_back(G_DISPLAYPICCOUNT);
    }
    void clearCachedList() override { events << "clear"; }
};

// One graphic of the nine-list answer.
struct GraphicRow {
    qint64 id = 0;
    QVariant colorSpace = "RGB";
    QVariant resolution = QVariantList { 300.0, 300.0 };
    QVariant effectiveResolution = QVariantList { 300.0, 300.0 };
    QVariant angle = 0.0;
    QVariant scaleX = 100.0;
    QVariant scaleY = 100.0;
    QVariant nonPrinting = false;
    QVariant frameNonPrinting = false;
};

inline QVariantList graphicsAnswer(const std::vector<GraphicRow>& rows)
{
    QVariantList lists(9);
    for (const GraphicRow& row : rows) {
        const QVariant items[] = { row.colorSpace, row.resolution, row.effectiveResolution, row.id,
            row.angle, row.scaleX, row.scaleY, row.nonPrinting, row.frameNonPrinting };
        for (int i = 0; i < 9; ++i) {
            QVariantList list = lists[i].toList();
            list << items[i];
            lists[i] = list;
        }
    }
    return lists;
}

// One link of the five-list answer.
struct LinkRow {
    QVariant path;
    QVariant status = 0;
    QVariant size = 2048;
    QVariant typeName = "JPEG";
    QVariant date = "2:6:2023:9:14:5";
};

inline QVariantList linksAnswer(const std::vector<LinkRow>& rows)
{
    QVariantList lists(5);
    for (const LinkRow& row : rows) {
        const QVariant items[] = { row.path, row.status, row.size, row.typeName, row.date };
        for (int i = 0; i < 5; ++i) {
            QVariantList list = lists[i].toList();
            list << items[i];
            lists[i] = list;
        }
    }
    return lists;
}

// Shortens list `index` of an answer to its first `count` items.
inline QVariantList truncated(QVariantList lists, int index, int count)
{
    lists[index] = lists[index].toList().mid(0, count);
    return lists;
}

inline const QString kInDesignPath = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

// Each test starts with an InDesign in use, no lists, both "read additional" preferences on
// and US English texts, and leaves the start state behind.
class ScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadApplicationCGlobals();
        gInDesignAppPath = kInDesignPath;
        Globals::setPreferencesValue(
            { { "readAdditionalTIFFInfo", true }, { "readAdditionalEPSInfo", true } });
        locale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void TearDown() override
    {
        DisposePictureListsInMemory();
        LoadApplicationCGlobals();
        Globals::setPreferencesValue({});
        QLocale::setDefault(locale_);
    }

    void scanAll() { scan.TraverseImages(0, DocumentScan7::kAllGraphics); }

    static std::vector<picinfo> fullList()
    {
        const auto records = FullPictureListRecords();
        return { records.begin(), records.end() };
    }

    FakeInDesignScript script;
    RecordingScanProgress progress;
    DocumentScan7 scan { script, progress };

private:
    QLocale locale_;
};

} // namespace scantest
