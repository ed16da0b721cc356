// A plug-in built with orvella_add_plugin loads with dlopen and offers its entry alone: what
// it holds and links stays out of the host's way.
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(PluginArtefact, ExportsItsEntryOnly)
{
    void* plugin = dlopen(ORVELLA_SAMPLE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    using Entry = int (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(plugin, "XTActivateCallback"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 6);
    EXPECT_EQ(dlsym(plugin, "_Z18samplePluginHelperv"), nullptr);
    dlclose(plugin);
}

} // namespace
