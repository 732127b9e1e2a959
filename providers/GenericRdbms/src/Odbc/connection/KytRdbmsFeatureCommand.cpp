/*
 * Refuses a class name that is too long, or that names a missing or abstract class, by raising an
 * exception.
 */
#include "connection/KytRdbmsFeatureCommand.h"

#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"

void CheckClassNameLength(std::wstring_view className)
{
    constexpr std::size_t kLongestName = 255;
    // The limit counts UTF-8 bytes, not characters: 255 ASCII letters pass, but 128 two-byte
    // letters make 256 and are refused.
    if (ZolStringP(className).ToUtf8().size() > kLongestName)
        throw KytCommandException::Create(Message(RdbmsMessage::ClassNameTooLong));
}

void CheckConcreteClass(DbiConnection& connection, std::wstring_view className)
{
    const auto found = connection.GetSchemaLookup().GetClass(className);
    if (!found)
        throw KytSchemaException::Create(Message(RdbmsMessage::ClassNotFound, className));
    if (found->IsAbstract())
        throw KytSchemaException::Create(Message(RdbmsMessage::AbstractClassNotSupported));
}
