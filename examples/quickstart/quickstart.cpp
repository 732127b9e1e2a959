// Without an argument: makes a small SQLite table of cities, then edits and queries it.
// With an ODBC connection string or data-source name: shows what that source holds, and writes nothing. A value that
// cannot be shown says why in its place.

#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytISelect.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/commands/schema/KytIDescribeSchema.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/connection/KytIConnection.h"
#include "api/connection/KytProviderLibrary.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "geometry/ZolGeometryFactory.h"

#include <iostream>

namespace {

ZolObjectP<KytIConnection> Connect(const ZolStringP& source)
{
    auto connection = KytProviderLibrary(L"KytOdbc").CreateConnection();
    const auto properties = connection->GetConnectionInfo()->GetConnectionProperties();
    // NoCreat=1 keeps SQLite's driver from making a file that is missing; other drivers pass over the key.
    if (source.Contains(L"="))
        properties->SetProperty(L"ConnectionString", source + L";NoCreat=1;");
    else
        properties->SetProperty(L"DataSourceName", source);
    connection->Open();
    return connection;
}

/// The message and its causes on one line.
ZolStringP OneLine(const ZolException& error)
{
    return error.GetFullMessage().Replace(L"\n  caused by: ", L": ").Replace(L"\n", L" ");
}

void PrintValue(KytIFeatureReader& features, const KytPropertyDefinition& property)
{
    const ZolStringP& name = property.GetName();
    const auto geometries = ZolGeometryFactory::GetInstance();
    if (features.IsNull(name))
        std::cout << "NULL";
    else if (property.GetPropertyType() == KytPropertyType::Geometric)
        std::cout << geometries->GetText(*geometries->CreateGeometryFromBytes(*features.GetGeometry(name)));
    else
        std::cout << features.GetString(name);
}

void PrintFeatures(KytIConnection& connection, std::wstring_view className, ZolObjectP<KytFilter> filter, int most = 5)
{
    const auto select = connection.CreateCommand<KytISelect>();
    select->SetClassName(className);
    select->SetFilter(std::move(filter));
    for (auto features = select->Execute(); most-- > 0 && features->ReadNext(); std::cout << '\n') {
        for (const auto& property : *features->GetClassDefinition()->GetProperties()) {
            std::cout << "  " << property->GetName() << '=';
            try {
                PrintValue(*features, *property);
            } catch (const ZolException& error) {
                // One value that cannot be shown as text keeps neither the rest of its feature nor the others back.
                std::cout << "(cannot be shown: " << OneLine(error) << ')';
            }
        }
    }
}

void PrintClasses(KytIConnection& connection)
{
    const auto schemas = connection.CreateCommand<KytIDescribeSchema>()->Execute();
    bool none = true;
    for (const auto& schema : *schemas) {
        for (const auto& definition : *schema->GetClasses()) {
            none = false;
            const ZolStringP properties =
                ZolStringP::Join(*definition->GetProperties(), L", ", [](const auto& property) {
                    const auto data = ZolCast<KytDataPropertyDefinition>(property);
                    return property->GetName() + L" " + (data ? KytDataTypeName(data->GetDataType()) : L"point");
                });
            std::cout << "Class " << definition->GetQualifiedName() << " (" << properties << ")\n";
            PrintFeatures(connection, definition->GetQualifiedName(), nullptr);
        }
    }
    if (none)
        std::cout << "The source holds no classes\n";
}

void MakeCities(KytIConnection& connection)
{
    const auto sql = connection.CreateCommand<KytISQLCommand>();
    sql->SetSQLStatement(L"create table cities (name varchar(40) primary key, population integer, X double, Y double)");
    sql->ExecuteNonQuery();

    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"cities");
    const auto addCity = [&](std::wstring_view name, std::int32_t population, double x, double y) {
        const auto values = insert->GetPropertyValues();
        values->Set(L"name", KytStringValue::Create(name));
        values->Set(L"population", KytInt32Value::Create(population));
        values->Set(L"Geometry", KytGeometryValue::Create(
                                     ZolGeometryFactory::GetInstance()->GetPointBytes(ZolDimensionality::XY, {x, y})));
        insert->Execute();
    };
    addCity(L"Oslo", 709'000, 10.75, 59.91);
    addCity(L"Tromsø", 78'000, 18.96, 69.65);
    addCity(L"Lisboa", 0, -9.14, 38.72);
    addCity(L"東京", 14'000'000, 139.69, 35.69);
    addCity(L"Atlantis", 0, -30, 35);

    const auto update = connection.CreateCommand<KytIUpdate>();
    update->SetClassName(L"cities");
    update->SetFilter(L"name = 'Lisboa'");
    update->GetPropertyValues()->Set(L"population", KytInt32Value::Create(545'000));
    std::cout << "Updated " << update->Execute() << '\n';

    const auto remove = connection.CreateCommand<KytIDelete>();
    remove->SetClassName(L"cities");
    remove->SetFilter(L"population = 0");
    std::cout << "Deleted " << remove->Execute() << '\n';
}

void ShowCities()
{
    const auto connection = Connect(L"Driver=SQLite3;Database=:memory:");
    MakeCities(*connection);
    PrintClasses(*connection);
    for (const ZolStringP filter :
         {L"population > 600000", L"Geometry INSIDE GeomFromText('POLYGON ((4 57, 32 57, 32 72, 4 72, 4 57))')"}) {
        std::cout << "Where " << filter << '\n';
        PrintFeatures(*connection, L"cities", KytFilter::Parse(filter));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        if (argc > 1)
            PrintClasses(*Connect(ZolStringP(argv[1])));
        else
            ShowCities();
    } catch (const ZolException& error) {
        std::cerr << error.GetFullMessage() << '\n';
        return 1;
    }
}
