/*
 * Carries out the spatial context commands and the reader that lists the contexts. Creating and
 * destroying go through the connection's schema manager inside RunSchemaChange. Activating only
 * sets a name on the connection, which the destroy command and the reader consult later.
 */
#include "connection/commands/KytRdbmsSpatialContextCommands.h"

#include "schema/logical/KytSchemaManager.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"

void KytRdbmsCreateSpatialContext::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection();
    connection.RunSchemaChange([&] {
        connection.GetSchemaManager()->CreateSpatialContext(m_name, m_description, m_definition, m_updateExisting);
    });
}

void KytRdbmsDestroySpatialContext::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection();
    connection.RunSchemaChange([&] { connection.GetSchemaManager()->DestroySpatialContext(m_name); });
    // Reached only when the removal did not throw, so a failed removal leaves the active name as
    // it was.
    if (connection.GetActiveSpatialContextName() == m_name)
        connection.ActivateDefaultSpatialContext();
}

void KytRdbmsActivateSpatialContext::Execute()
{
    GetOpenConnection().SetActiveSpatialContextName(m_name);
}

ZolObjectP<KytISpatialContextReader> KytRdbmsGetSpatialContexts::Execute()
{
    KytRdbmsConnection& connection = GetOpenConnection();
    // Only an empty name is refused here. Select looks the name up at the reader's first ReadNext,
    // and uses whichever name is active by then.
    if (m_activeOnly && connection.GetActiveSpatialContextName().IsEmpty())
        throw KytRdbmsException::Create(Message(RdbmsMessage::ActiveSpatialContextNotFound));
    return ZolMake<KytRdbmsSpatialContextReader>(connection, m_activeOnly);
}

bool KytRdbmsSpatialContextReader::ReadNext()
{
    m_current = nullptr;
    const auto manager = m_connection->GetSchemaManager();
    if (!m_contexts)
        m_contexts = Select(*manager);
    if (m_next < m_contexts->size())
        m_current = (*m_contexts)[m_next++];
    return static_cast<bool>(m_current);
}

KytRdbmsSpatialContextReader::Contexts KytRdbmsSpatialContextReader::Select(KytSchemaManager& manager) const
{
    const auto contexts = manager.GetLpSpatialContexts();
    if (m_activeOnly)
        return {contexts->GetItem(m_connection->GetActiveSpatialContextName())};
    return Contexts(contexts->begin(), contexts->end());
}
