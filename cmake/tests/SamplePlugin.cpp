// A plug-in made by orvella_add_plugin for its test: an entry and a helper beside it.
#include <QString>

int samplePluginHelper()
{
    return QStringLiteral("helper").size();
}

extern "C" int XTActivateCallback()
{
    return samplePluginHelper();
}
