#pragma once

// A suite whose dates and numbers read the same on every machine: the time zone UTC and the
// English (United States) locale while it runs, each put back afterwards.

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace e2e {

class UtcEnglishTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static inline QLocale previousLocale;
    static inline std::optional<std::string> previousZone;
};

} // namespace e2e
