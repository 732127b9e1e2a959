#pragma once

#include "common/ZolStringP.h"

/// The folder "com/" beside the provider's own file, which holds the metaschema scripts.
ZolStringP GetScriptDirectory();
