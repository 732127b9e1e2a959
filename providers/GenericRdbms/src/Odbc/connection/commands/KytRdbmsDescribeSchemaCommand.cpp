/*
 * Describes the connection's logical schemas to the application, passing on the schema name that
 * was set.
 */
#include "connection/commands/KytRdbmsDescribeSchemaCommand.h"

#include "connection/commands/KytRdbmsSchemaDescriber.h"
#include "schema/logical/KytSchemaManager.h"

ZolObjectP<KytFeatureSchemaCollection> KytRdbmsDescribeSchemaCommand::Execute()
{
    // A connection that is not open is also reported as KytSchemaException.
    return RaisingOnly<KytSchemaException>([this] {
        const auto schemas = GetOpenConnection<KytSchemaException>().GetSchemaManager()->GetLpSchemas();
        return KytRdbmsSchemaDescriber::Describe(*schemas, m_schemaName);
    });
}
