/*
 * Defines the destructor out of line, which anchors the vtable here.
 */
#include "api/expression/KytGeometryValue.h"

KytGeometryValue::~KytGeometryValue() = default;
