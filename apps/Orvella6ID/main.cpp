// Orvella6ID: the picture browser of the front InDesign CC or CC 2014 document, reaching
// InDesign through its glue and the handlers of the bundle's script CalledMethods.

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "indesign/v6/Version6Program.h"

int main(int argc, char** argv)
{
    return RunVersion6Program(argc, argv,
        { QStringLiteral("Orvella6ID"), kOrvella6IDBundleIdentifier, Orvella6IDProfile });
}
