// The settings' number reading moved down to platform/value_text.h, where the
// recipe layer can use it too; this name stays for the files that use it.
#pragma once

#include "platform/value_text.h"
