#pragma once

#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/connection/KytITransaction.h"
#include "api/expression/KytGeometryValue.h"
#include "support/ProviderTest.h"

#include <string>
#include <vector>

/// A property's name with a value, which may be given as a plain number or text.
struct NamedValue {
    template <class T>
    NamedValue(std::wstring_view propertyName, const T& given) : name(propertyName)
    {
        if constexpr (std::convertible_to<T, ZolObjectP<KytValueExpression>>)
            value = given;
        else
            value = KytDataValue::Create(given);
    }

    std::wstring_view name;
    ZolObjectP<KytValueExpression> value;
};

/// The whole message, with its causes, of the KytCommandException that the action raises.
template <class Action>
std::wstring FullMessageOf(Action action)
{
    try {
        action();
    } catch (const KytCommandException& error) {
        return error.GetFullMessage().GetWide();
    }
    return L"(nothing raised)";
}

/// Edits in one line each.
class EditTest : public ProviderTest {
protected:
    using Rows = PlainConnection::Rows;
    using Values = std::vector<NamedValue>;

    static ZolObjectP<KytGeometryValue> Shape(std::wstring_view text) { return KytGeometryValue::Create(text); }

    template <class Command>
    ZolObjectP<Command> Prepare(std::wstring_view className, const Values& values, std::wstring_view filter = {})
    {
        auto command = Create<Command>(className, filter);
        const auto given = command->GetPropertyValues();
        for (const auto& [name, value] : values)
            given->Add(KytPropertyValue::Create(name, value));
        return command;
    }

    ZolObjectP<KytIFeatureReader> Insert(std::wstring_view className, const Values& values)
    {
        return Prepare<KytIInsert>(className, values)->Execute();
    }

    std::int32_t Update(std::wstring_view className, std::wstring_view filter, const Values& values)
    {
        return Prepare<KytIUpdate>(className, values, filter)->Execute();
    }

    std::int32_t Delete(std::wstring_view className, std::wstring_view filter = {})
    {
        return Create<KytIDelete>(className, filter)->Execute();
    }

    /// On PostgreSQL: sends each row written to the table into a table "<table>_child" that inherits it, by a trigger
    /// that reports no row written, as a table partitioned by inheritance does. The table still reads every row.
    void PartitionByInheritance(const std::string& table)
    {
        Execute("create or replace function part() returns trigger language plpgsql as 'begin execute format(''insert "
                "into %I select $1.*'', tg_table_name || ''_child'') using new; return null; end'");
        Execute("create table " + table + "_child () inherits (" + table + ")");
        Execute("create trigger part before insert on " + table + " for each row execute function part()");
    }

    /// Connects with a class "t" for the table "t", whose properties are named as their columns.
    void Configure(const std::string& properties, const std::string& identity)
    {
        connection = Connect({}, R"(<Configuration><Schema name="S"><FeatureClass name="t" geometry="Geometry">)" +
                                     properties + R"(<GeometricProperty name="Geometry"/><Identity><Property name=")" +
                                     identity + R"("/></Identity>
            </FeatureClass></Schema>
            <SchemaMapping xmlns="urn:kyt:odbc:schema-mapping" provider="Ixtal.ODBC.3.1" name="S"><Class name="t">
              <Table name="t"/><GeometricProperty name="Geometry" xColumn="x" yColumn="y"/>
            </Class></SchemaMapping></Configuration>)");
    }

    std::string BlobType() const { return Pick("blob", "bytea", "longblob"); }
    std::string TimestampType() const { return Pick("timestamp", "timestamp", "datetime(6)"); }
    std::string BlobLiteral(const std::string& hex) const
    {
        return Pick("x'" + hex + "'", "decode('" + hex + "', 'hex')", "x'" + hex + "'");
    }
};
