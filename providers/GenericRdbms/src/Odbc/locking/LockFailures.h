#pragma once

// How the lock and long-transaction commands and their readers fail: always with a KytCommandException.

#include "api/KytException.h"
#include "connection/KytRdbmsCommand.h"
#include "locking/LockMessages.h"

#include <string_view>

/// What the pointer or optional holds; raises that message when it holds nothing.
template <class Maybe, class... Arguments>
auto& Required(const Maybe& maybe, const ZolMessage& message, const Arguments&... arguments)
{
    if (!maybe)
        throw KytCommandException::Create(Message(message, arguments...));
    return *maybe;
}

/// Raises "Reader ... is not positioned correctly".
[[noreturn]] inline void ThrowNotPositioned(std::wstring_view interfaceName)
{
    throw KytCommandException::Create(Message(RdbmsMessage::Lock::NotPositioned, interfaceName));
}

/// Runs `work`; its failure becomes the cause of a KytCommandException with that message.
template <class Work>
decltype(auto) FailingWith(const ZolMessage& message, Work work)
{
    try {
        return work();
    } catch (const ZolException& cause) {
        throw KytCommandException::Create(Message(message), cause);
    }
}

/// Runs a reader's `work`. When that fails, `reset` runs before the failure leaves as a KytCommandException.
template <class Work, class Reset>
decltype(auto) ResettingOnFailure(Work work, Reset reset)
{
    try {
        return RaisingOnly<KytCommandException>(work);
    } catch (...) {
        reset();
        throw;
    }
}
