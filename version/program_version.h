#pragma once

#include <QString>

// "kelvra 1.0.3", followed by the git revision in parentheses when built from a checkout.
QString versionLine();
