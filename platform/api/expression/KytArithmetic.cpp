/*
 * Defines the destructors out of line, which anchors both vtables here.
 */
#include "api/expression/KytArithmetic.h"

KytBinaryExpression::~KytBinaryExpression() = default;
KytUnaryExpression::~KytUnaryExpression() = default;
