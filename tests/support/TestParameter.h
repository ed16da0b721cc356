#pragma once

// The parameter a test program was started with (orvella_add_test PARAMETER): the value of
// its argument --<name>=<value>.

#include <QString>

namespace testsupport {

// Empty when the program was not given that parameter.
QString testParameter(const QString& name);

// Kept by the test main from the arguments left after Qt's and GoogleTest's own.
void setTestArguments(int argc, char** argv);

} // namespace testsupport
