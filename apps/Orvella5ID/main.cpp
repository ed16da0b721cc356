// Orvella5ID: Orvella6ID's browser for InDesign CS5, CS5.5 and CS6, working with the one last
// in front and polling it while in the background.

#include "apps/Orvella5ID/Orvella5IDProfile.h"
#include "indesign/v5/InDesign5Window.h"
#include "indesign/v6/Version6Program.h"

int main(int argc, char** argv)
{
    return RunVersion6Program(argc, argv,
        { QStringLiteral("Orvella5ID"), kOrvella5IDBundleIdentifier, Orvella5IDProfile,
            [](MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile,
                InDesignDocuments& documents, const ScriptChannel& channel) {
                return std::make_unique<InDesign5Window>(
                    mainWindow, actions, profile, documents, channel);
            } });
}
