/*
 * Defines the destructors out of line, which anchors the three vtables here.
 */
#include "api/filter/KytConditions.h"

KytComparisonCondition::~KytComparisonCondition() = default;
KytInCondition::~KytInCondition() = default;
KytNullCondition::~KytNullCondition() = default;
