/*
 * Saves the zone and default locale before the suite and restores them after it, unsetting TZ if
 * it was unset.
 */
#include "indesign/testsupport/UtcEnglishTest.h"

#include <cstdlib>
#include <ctime>

namespace e2e {

void UtcEnglishTest::SetUpTestSuite()
{
    // Copied, because setenv may invalidate the pointer.
    if (const char* zone = std::getenv("TZ"))
        previousZone = zone;
    setenv("TZ", "UTC", 1);
    tzset();
    previousLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void UtcEnglishTest::TearDownTestSuite()
{
    QLocale::setDefault(previousLocale);
    if (previousZone)
        setenv("TZ", previousZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace e2e
