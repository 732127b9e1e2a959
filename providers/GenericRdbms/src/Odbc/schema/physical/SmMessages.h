#pragma once

#include "common/ZolMessage.h"

/// The schema manager's message catalogue. Each folder adds the messages that it raises in a header of its own.
namespace SmMessage {

constexpr ZolMessage Entry(int number, std::wstring_view key, std::wstring_view text)
{
    return {"SmMessage.dll", number, key, text};
}

}  // namespace SmMessage
