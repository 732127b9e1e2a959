/*
 * Defines the destructor out of line, which anchors the vtable here.
 */
#include "api/expression/KytParameter.h"

KytParameter::~KytParameter() = default;
