/*
 * Lets a test apply feature schemas to a real data store and look at the outcome from several
 * sides. SchemaConnection joins a physical connection to a logical schema manager and can print
 * how a class is stored. SchemaTest opens two of these on one database and holds a schema and
 * mapping that the test fills in before it calls Apply, which goes through the first connection
 * only. The metaschema itself is read back with plain SQL, past both managers.
 */
#pragma once

#include "api/KytException.h"
#include "api/xml/KytConfiguration.h"
#include "common/ZolIoStream.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpFeatureClass.h"
#include "schema/rdbms/KytOdbcSchemaManager.h"
#include "support/MetaSchemaDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"
#include "support/SchemaBuilding.h"

#include <gmock/gmock.h>

/// An open connection with a schema manager, which `->` reaches.
class SchemaConnection {
public:
    explicit SchemaConnection(const std::string& odbcConnectionString) : m_connection(odbcConnectionString)
    {
        // Each SchemaConnection makes its own cache here, so the two in a SchemaTest do not share
        // one.
        m_manager->GetPhysicalSchema()->SetRbCache(ZolMake<KytSmPhRbCache>());
    }

    /// By way of its XML, as an application's comes.
    void Configure(const KytConfiguration& configuration)
    {
        const auto document = ZolIoMemoryStream::Create();
        configuration.WriteXml(document);
        const KytConfiguration read = KytConfiguration::ReadXml(document);
        m_manager->GetPhysicalSchema()->SetConfiguration(KytOdbcOvPhysicalSchemaMapping::kProviderName, document,
                                                         read.schemas, read.mappings);
        m_manager->Clear();
    }

    KytSchemaManager* operator->() const { return m_manager.Peek(); }
    GdbiCallSet& Calls() { return m_connection.Session().GetCallSet(); }

    /// "table: property=column property=x,y ..." without the system's properties; an identity property has a '*', a
    /// missing table or column a '?'. Empty when there is no such class.
    std::string Storage(std::wstring_view className)
    {
        const auto lpClass = m_manager->FindClass({}, className);
        if (!lpClass)
            return {};
        // A table "roads" with its identity in "id" and a point in two columns gives "roads:
        // Id*=id Shape=x,y".
        ZolStringP text = (lpClass->PeekDbObject() ? lpClass->GetDbObjectName() : L"?") + L":";
        // The cast below is to a reference, so it throws std::bad_cast for a non-system property
        // that is not a simple one. Use Storage only for classes without such properties.
        for (const auto& property : *lpClass->PeekProperties())
            if (!property->IsSystem())
                text +=
                    ZolStringP::Format(L" %ls%ls=%ls", property->GetName(),
                                       lpClass->PeekIdentityProperties()->Contains(property->GetName()) ? L"*" : L"",
                                       ColumnsOf(dynamic_cast<const KytSmLpSimplePropertyDefinition&>(*property)));
        return text.ToUtf8();
    }

private:
    static ZolStringP ColumnsOf(const KytSmLpSimplePropertyDefinition& property)
    {
        const auto nameOf = [](const KytSmPhColumn* column) { return column ? column->GetName() : L"?"; };
        const auto* geometry = dynamic_cast<const KytSmLpGeometricPropertyDefinition*>(&property);
        // A geometry kept in a single column is treated like any other property; only one with
        // ordinate columns is listed as x,y.
        if (!geometry || !geometry->HasOrdinateColumns())
            return nameOf(property.PeekColumn());
        const ZolStringP xy = nameOf(geometry->PeekColumnX()) + L"," + nameOf(geometry->PeekColumnY());
        // The name decides whether there is a Z part, not the column: with a name but no such
        // column the text is "x,y,?", and without a name it is "x,y".
        return geometry->GetColumnNameZ().IsEmpty() ? xy : xy + L"," + nameOf(geometry->PeekColumnZ());
    }

    PhysicalConnection m_connection;
    // Declared after the connection because it is built on that connection's session, and so it is
    // also destroyed before it.
    ZolObjectP<KytSchemaManager> m_manager = ZolMake<KytOdbcSchemaManager>(m_connection.Session(), L"");
};

/// A data store with the metaschema, two connections to it, and an empty schema "Town" with an empty mapping.
class SchemaTest : public MetaSchemaTest {
protected:
    void Apply() { connection->ApplySchema(*schema, mapping.Peek()); }

    // The name is quoted, so it must be given in the exact case where the database heeds it. A
    // failure of the query for another reason also counts as a missing table.
    bool HasTable(const std::string& name)
    {
        try {
            Query("select * from \"" + name + "\"");
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    /// Every row of the metaschema, but for the counters.
    PlainConnection::Rows MetaSchemaRows()
    {
        // Each row carries its table's name, so equal rows of different tables stay apart. Sorting
        // then makes two snapshots comparable, since a select without "order by" promises no
        // order.
        PlainConnection::Rows all;
        for (const std::string table : {"f_schemainfo", "f_classdefinition", "f_attributedefinition", "f_sad",
                                        "f_schemaoptions", "f_attributedependencies", "f_spatialcontextgeom"})
            for (const std::string& row : Query("select * from " + table))
                all.push_back(table + ": " + row);
        std::ranges::sort(all);
        return all;
    }

    // The base class has already created the database and installed the metaschema when these
    // open. They also close before the base class drops the database.
    SchemaConnection connection{database.ConnectionString()};
    SchemaConnection other{database.ConnectionString()};
    ZolObjectP<KytFeatureSchema> schema = KytFeatureSchema::Create(L"Town");
    ZolObjectP<KytOdbcOvPhysicalSchemaMapping> mapping = KytOdbcOvPhysicalSchemaMapping::Create(L"Town");
};

// The result is a plain reference that keeps nothing alive, so hold on to the class for as long as
// the property is used.
template <class Property = KytSmLpDataPropertyDefinition>
const Property& PropertyOf(const ZolObjectP<const KytSmLpClassDefinition>& lpClass, std::wstring_view name)
{
    return *ZolCast<Property>(lpClass->PeekProperties()->GetItem(name));
}
