/*
 * Carries out the spatial index commands, of which destroying by name alone is the one that can go
 * through. Creating and listing raise an exception at once, without asking for a connection.
 * Destroying with a property first resolves it to a table and column, and the lookup of their
 * index raises the same exception.
 */
#include "connection/commands/KytRdbmsSpatialIndexCommands.h"

#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"

namespace {

[[noreturn]] void ThrowNotImplemented()
{
    throw KytRdbmsException::Create(Message(RdbmsMessage::SpatialIndexesNotImplemented));
}

ZolStringP FindIndexOfColumn(std::wstring_view /*table*/, std::wstring_view /*column*/)
{
    ThrowNotImplemented();
}

/// As much of the name as an index's can hold.
ZolStringP CutToIndexName(ZolStringP name)
{
    constexpr std::size_t kLongestName = 31;
    name = name.Mid(0, kLongestName);
    // The limit is in UTF-8 bytes, so the cut by characters may not be enough. A name of 31
    // letters é takes 62 bytes and ends up as 15 letters in 30 bytes, while plain ASCII is done
    // after the first cut.
    while (name.ToUtf8().size() > kLongestName)
        name = name.Mid(0, name.GetLength() - 1);
    return name;
}

}  // namespace

void KytRdbmsCreateSpatialIndex::Execute()
{
    ThrowNotImplemented();
}

ZolObjectP<KytISpatialIndexReader> KytRdbmsGetSpatialIndexes::Execute()
{
    ThrowNotImplemented();
}

void KytRdbmsDestroySpatialIndex::Execute()
{
    DbiConnection& connection = GetOpenDbiConnection();
    if (m_name.IsEmpty() && !m_property)
        throw KytRdbmsException::Create(Message(RdbmsMessage::InvalidParameter));

    // Lookups use the shortened name, but the messages quote the name as the caller gave it.
    const ZolStringP name = CutToIndexName(m_name);
    if (!name.IsEmpty() && !connection.HasSpatialIndex(name))
        throw KytRdbmsException::Create(Message(RdbmsMessage::SpatialIndexNotFound, m_name));

    if (m_property) {
        const ZolStringP index = FindIndexOfProperty(connection);
        if (!name.IsEmpty() && !index.IEquals(name))
            throw KytRdbmsException::Create(Message(RdbmsMessage::SpatialIndexUnrelated, m_name));
        connection.DropSpatialIndex(index);
    } else if (!connection.GetSpatialIndexTable(name).IsEmpty()) {
        connection.DropSpatialIndex(name);
    }
}

ZolStringP KytRdbmsDestroySpatialIndex::FindIndexOfProperty(DbiConnection& connection) const
{
    const auto hostClass = m_property->GetParent();
    const auto owner = hostClass ? connection.GetSchemaLookup().GetClass(hostClass->GetQualifiedName()) : nullptr;
    // The cast gives null for a missing item and for a property that is not geometric, so both end
    // in the same exception as an unknown class.
    const auto* property = owner ? dynamic_cast<const KytSmLpGeometricPropertyDefinition*>(
                                       owner->PeekProperties()->PeekItem(m_property->GetName()))
                                 : nullptr;
    if (!property)
        throw KytRdbmsException::Create(Message(RdbmsMessage::InvalidParameter));

    ZolStringP index = FindIndexOfColumn(owner->GetDbObjectName(), property->GetColumnName());
    if (index.IsEmpty())
        throw KytRdbmsException::Create(Message(RdbmsMessage::NoSpatialIndex));
    return index;
}
