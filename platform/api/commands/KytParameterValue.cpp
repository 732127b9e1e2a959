/*
 * Defines the destructors that the header only declares.
 */
#include "api/commands/KytParameterValue.h"

KytParameterValue::~KytParameterValue() = default;
KytParameterValueCollection::~KytParameterValueCollection() = default;
