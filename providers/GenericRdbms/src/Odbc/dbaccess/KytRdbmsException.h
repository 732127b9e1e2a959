#pragma once

#include "common/ZolException.h"

/// The provider's own exception, for failures on the database's side and of conversions.
struct KytRdbmsException : ZolExceptionOf<KytRdbmsException> {
    using ZolExceptionOf::ZolExceptionOf;
};
