// The list of applications opened with: a name already listed is replaced in place, a new one
// appended, and a full list drops its oldest entry.

#include "scriptapp/engine/OpenWithApplications.h"

#include "platform/carbon/PascalString.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace scriptapp {
namespace {

FSSpec application(const QString& name, SInt32 folder)
{
    FSSpec spec;
    spec.vRefNum = -100;
    spec.parID = folder;
    QStringToPascal(name, spec.name, 63);
    return spec;
}

QStringList names(SettingsImage& settings)
{
    QStringList out;
    for (const FSSpec& spec : OpenWithApplications(settings))
        out.append(PascalToQString(spec.name) + u'@' + QString::number(spec.parID));
    return out;
}

TEST(OpenWithApplications, ANameListedIsReplacedANewOneAppended)
{
    SettingsImage settings;
    AddPostApplicationToList(settings, application(QStringLiteral("Viewer.desktop"), 1));
    AddPostApplicationToList(settings, application(QStringLiteral("Paint.desktop"), 1));
    AddPostApplicationToList(settings, application(QStringLiteral("Viewer.desktop"), 2));
    EXPECT_EQ(names(settings), QStringList({ "Viewer.desktop@2", "Paint.desktop@1" }));
}

TEST(OpenWithApplications, TheFiftyFirstDropsTheOldest)
{
    SettingsImage settings;
    for (int n = 0; n <= kOpenWithApplicationSlots; ++n)
        AddPostApplicationToList(settings, application(QStringLiteral("app %1").arg(n), n));
    const QStringList listed = names(settings);
    ASSERT_EQ(listed.size(), kOpenWithApplicationSlots);
    EXPECT_EQ(listed.first(), "app 1@1");
    EXPECT_EQ(listed.last(), "app 50@50");
    EXPECT_EQ(settings.openWithCount(), kOpenWithApplicationSlots);

    // A count the preference file got wrong reads no slot past the list.
    settings.setOpenWithCount(900);
    EXPECT_EQ(names(settings).size(), kOpenWithApplicationSlots);
}

} // namespace
} // namespace scriptapp
