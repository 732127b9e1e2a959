#pragma once

#include "common/ZolMessage.h"

/// The provider's message catalogue. Each folder adds the messages that it raises in a header of its own.
namespace RdbmsMessage {

constexpr ZolMessage Entry(int number, std::wstring_view text)
{
    return {"kytrdbmsmsg.dll", number, {}, text};
}

}  // namespace RdbmsMessage
