// Shared main of every test program: each process runs in its own home and XDG folders,
// so no test reads or writes the user's real settings, caches or runtime files, and Qt
// runs without a display. Programs that test code without windows run with a Qt GUI
// application only, so nothing they test can reach Qt Widgets.
#ifdef ORVELLA_TEST_WITHOUT_WIDGETS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

#include "tests/support/TestParameter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path makeIsolatedHome()
{
    std::string pattern = (fs::temp_directory_path() / "orvella-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test home");
    const fs::path root = pattern;
    const struct {
        const char* variable;
        const char* folder;
    } layout[] = {
        { "HOME", "home" },
        { "XDG_CONFIG_HOME", "home/.config" },
        { "XDG_CACHE_HOME", "home/.cache" },
        { "XDG_DATA_HOME", "home/.local/share" },
        { "XDG_RUNTIME_DIR", "run" },
    };
    for (const auto& entry : layout) {
        const fs::path dir = root / entry.folder;
        fs::create_directories(dir);
        setenv(entry.variable, dir.c_str(), 1);
    }
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path home = makeIsolatedHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        TestApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        testsupport::setTestArguments(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return result;
}
