/*
 * Fills the entry's text through ZolFormat and passes its key along unchanged.
 */
#include "common/ZolMessage.h"

ZolMessageText ZolMessage::Format(std::initializer_list<ZolFormatArgument> arguments) const
{
    return ZolMessageText(ZolFormat(text, arguments), key);
}
