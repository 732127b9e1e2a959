/*
 * Keeps the destructor's single definition out of the header.
 */
#include "api/connection/KytFunctionDefinition.h"

KytFunctionDefinition::~KytFunctionDefinition() = default;
