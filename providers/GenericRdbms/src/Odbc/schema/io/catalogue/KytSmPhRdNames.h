#pragma once

// The names that tables and columns have as classes and properties, where ':' and '.' are not allowed.
//
// A name without those stays as it is. Any other becomes its safe name, with "_1", "_2", ... added when a sibling has
// that name already or would get it too. The result does not depend on the order in which the siblings were read.

#include "common/ZolStringP.h"

class KytSmPhColumn;
class KytSmPhDbObject;

ZolStringP KytSmPhRdClassName(const KytSmPhDbObject& dbObject);
ZolStringP KytSmPhRdPropertyName(const KytSmPhColumn& column);
