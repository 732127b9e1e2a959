#include "common/ZolMessage.h"

ZolStringP ZolMessage::Format(std::initializer_list<ZolFormatArgument> arguments) const
{
    ZolStringP filled = ZolFormat(text, arguments);
    return key.empty() ? filled : ZolStringP(key) + L": " + filled;
}
