/*
 * Defines the destructors out of line, which anchors both vtables here.
 */
#include "api/filter/KytGeometricConditions.h"

KytSpatialCondition::~KytSpatialCondition() = default;
KytDistanceCondition::~KytDistanceCondition() = default;
