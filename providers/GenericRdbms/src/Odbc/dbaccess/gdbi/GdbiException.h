#pragma once

#include "common/ZolException.h"

/// A database call failed. The message is the call layer's, which carries the driver's text.
struct GdbiException : ZolExceptionOf<GdbiException> {
    using ZolExceptionOf::ZolExceptionOf;
};
