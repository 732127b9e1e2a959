/*
 * Translates table mapping types to and from their XML words, using the table that the mapping
 * readers and writers share.
 */
#include "overrides/KytRdbmsOvTableMappingType.h"

#include "overrides/KytRdbmsOvMessages.h"
#include "overrides/KytRdbmsOvXml.h"

using KytRdbmsOvXml::kTableMappings;

// The match is exact, including case. With found given, an unknown name sets it to false and
// returns Default; with a null found, it throws.
KytRdbmsOvTableMappingType KytRdbmsOvTableMappingMapper::String2Type(std::wstring_view name, bool* found)
{
    const auto word = std::ranges::find(kTableMappings, name, &ZolXmlWord<KytRdbmsOvTableMappingType>::text);
    const bool known = word != std::end(kTableMappings);
    if (found)
        *found = known;
    else if (!known)
        throw KytSchemaException::Create(Message(KytMessage::UnknownTableMapping, name));
    return known ? word->value : KytRdbmsOvTableMappingType::Default;
}

ZolStringP KytRdbmsOvTableMappingMapper::Type2String(KytRdbmsOvTableMappingType type)
{
    return ZolXmlWordFor(type, kTableMappings);
}
