/*
 * Runs the commands that describe, apply and destroy schemas by handing the work to a schema
 * manager. Describing asks the connection's own manager, while applying and destroying check their
 * input first and then create a manager inside RunSchemaChange. A physical mapping is checked when
 * it is set, not when the schema is applied.
 */
#include "connection/commands/KytRdbmsSchemaCommands.h"

#include "api/mapping/KytProviderNameTokens.h"
#include "schema/logical/KytSchemaManager.h"

#include <utility>

namespace {

void CheckUsable(const KytPhysicalSchemaMapping& mapping, KytRdbmsConnection* connection)
{
    // A missing connection and a connection that makes no mapping end in the same exception, as
    // neither gives anything to compare with.
    const auto own = connection ? connection->CreateSchemaMapping() : nullptr;
    if (!own)
        throw KytCommandException::Create(Message(RdbmsMessage::MappingNotSupported));

    const auto theirs = KytProviderNameTokens::Create(mapping.GetProvider());
    const auto ours = KytProviderNameTokens::Create(own->GetProvider());
    if (!theirs->IsSameProvider(*ours) || *theirs > *ours)
        throw KytCommandException::Create(
            Message(RdbmsMessage::MappingOfOtherProvider, mapping.GetProvider(), own->GetProvider()));
}

}  // namespace

ZolObjectP<KytPhysicalSchemaMappingCollection> KytRdbmsDescribeSchemaMappingCommand::Execute()
{
    return RaisingOnly<KytSchemaException>([this] {
        return GetOpenConnection<KytSchemaException>().GetSchemaManager()->GetSchemaMappings(m_schemaName,
                                                                                             m_includeDefaults);
    });
}

void KytRdbmsApplySchemaCommand::SetPhysicalMapping(ZolObjectP<KytPhysicalSchemaMapping> mapping)
{
    // Null skips the check and clears the mapping. The check comes before the assignment, so a
    // refused mapping leaves the previous one in place.
    if (mapping)
        CheckUsable(*mapping, PeekConnection());
    m_mapping = std::move(mapping);
}

void KytRdbmsApplySchemaCommand::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection<KytSchemaException>();
    if (!m_schema)
        throw KytSchemaException::Create(Message(RdbmsMessage::NoSchemaSupplied));
    connection.RunSchemaChange(
        [&] { connection.CreateSchemaManager()->ApplySchema(*m_schema, m_mapping.Peek(), m_ignoreStates); });
}

void KytRdbmsDestroySchemaCommand::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection<KytSchemaException>();
    if (m_schemaName.IsEmpty())
        throw KytSchemaException::Create(Message(RdbmsMessage::SchemaNameRequired));
    connection.RunSchemaChange([&] { connection.CreateSchemaManager()->DestroySchema(m_schemaName); });
}
