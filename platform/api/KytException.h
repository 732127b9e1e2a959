#pragma once

#include "common/ZolException.h"

/// A command was refused or failed.
struct KytCommandException : ZolExceptionOf<KytCommandException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// A connection cannot be made, or is in the wrong state.
struct KytConnectionException : ZolExceptionOf<KytConnectionException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// A schema is faulty, or cannot be read or changed.
struct KytSchemaException : ZolExceptionOf<KytSchemaException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// A value cannot be generated as the schema asks.
struct KytAutogenerationException : ZolExceptionOf<KytAutogenerationException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// A filter is malformed or not supported.
struct KytFilterException : ZolExceptionOf<KytFilterException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// An expression is malformed or not supported.
struct KytExpressionException : ZolExceptionOf<KytExpressionException> {
    using ZolExceptionOf::ZolExceptionOf;
};

/// The API's message catalogue. Each folder adds the messages that it raises.
namespace KytMessage {

constexpr ZolMessage Entry(int number, std::wstring_view text)
{
    return {"KytMessage.dll", number, {}, text};
}

}  // namespace KytMessage
