/*
 * Defines the destructor out of line, which anchors the vtable here.
 */
#include "api/expression/KytFunction.h"

KytFunction::~KytFunction() = default;
