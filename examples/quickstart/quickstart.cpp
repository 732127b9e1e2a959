// Without an argument: makes a small SQLite table of cities, then edits and queries it.
// With an ODBC connection string or data-source name: shows what that source holds, and writes nothing. A value that
// cannot be shown says why in its place. With --help: says how to call it.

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
#include "api/expression/KytParameter.h"
#include "geometry/ZolGeometryFactory.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// Opens a connection to `source`, told apart by a single sign. Text with an equals sign is a
// connection string, so `Driver=SQLite3;Database=cities.db` is sent on with `;NoCreat=1;` behind
// it. Text without one, such as `cities`, is a data source name and is passed as it stands.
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
    // The longer pattern has to go first, because it begins with the newline that the second call
    // replaces. "A\n  caused by: B" becomes "A: B"; in the other order the newline would already
    // be a space and "caused by:" would stay in the text.
    return error.GetFullMessage().Replace(L"\n  caused by: ", L": ").Replace(L"\n", L" ");
}

// IsNull is asked first because the getters raise on NULL. Geometries arrive as WKB bytes and are
// turned into text by way of a geometry object; every other kind of property goes through
// GetString, and what that raises is left to PrintFeatures.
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

// Prints one line per feature, up to `most` of them. An empty filter selects the whole class, and
// since no property names are set, every property is read.
void PrintFeatures(KytIConnection& connection, std::wstring_view className, ZolObjectP<KytFilter> filter, int most = 5)
{
    const auto select = connection.CreateCommand<KytISelect>();
    select->SetClassName(className);
    select->SetFilter(std::move(filter));
    // The count is tested before ReadNext, so once five features are printed no sixth row is asked
    // for. A failure of ReadNext lies outside the inner try and ends the listing, unlike that of a
    // single value.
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

/// The tables that SpatiaLite and GeoPackage files keep for their own metadata and spatial indexes, by the beginning
/// of their names.
constexpr std::array<std::wstring_view, 16> kFormatTablePrefixes{L"gpkg_",
                                                                 L"rtree_",
                                                                 L"idx_",
                                                                 L"spatial_ref_sys",
                                                                 L"spatialite_",
                                                                 L"sql_statements_log",
                                                                 L"geometry_columns",
                                                                 L"views_geometry_columns",
                                                                 L"virts_geometry_columns",
                                                                 L"vector_layers",
                                                                 L"geom_cols_ref_sys",
                                                                 L"data_licenses",
                                                                 L"SpatialIndex",
                                                                 L"ElementaryGeometries",
                                                                 L"KNN",
                                                                 L"sqlite_"};

// Compares beginnings, not whole names, so one entry covers a family: `spatial_ref_sys` also
// matches `spatial_ref_sys_aux`. A match decides that PrintClasses gives the table's name only and
// not its rows.
bool IsFormatTable(const KytClassDefinition& definition)
{
    const ZolStringP& name = definition.GetName();
    return std::ranges::any_of(kFormatTablePrefixes, [&](std::wstring_view prefix) { return name.StartsWith(prefix); });
}

// Lists each property as name and type, such as `population int32` for an Int32 property. The cast
// comes back empty for a property that is not a data property, and that is then labelled `point`.
ZolStringP PropertiesText(const KytClassDefinition& definition)
{
    return ZolStringP::Join(*definition.GetProperties(), L", ", [](const auto& property) {
        const auto data = ZolCast<KytDataPropertyDefinition>(property);
        return property->GetName() + L" " + (data ? KytDataTypeName(data->GetDataType()) : L"point");
    });
}

bool HasPoint(const KytClassDefinition& definition)
{
    return std::ranges::any_of(*definition.GetProperties(), [](const auto& property) {
        return property->GetPropertyType() == KytPropertyType::Geometric;
    });
}

/// The user's classes with their first features, then the names of the tables that the file's format keeps.
void PrintClasses(KytIConnection& connection)
{
    const auto schemas = connection.CreateCommand<KytIDescribeSchema>()->Execute();
    // All schemas are sorted into the two lists before anything is printed, because the note under
    // a class depends on whether any format table exists, and one may come after that class.
    std::vector<ZolObjectP<KytClassDefinition>> classes;
    std::vector<ZolStringP> formatTables;
    for (const auto& schema : *schemas)
        for (const auto& definition : *schema->GetClasses())
            if (IsFormatTable(*definition))
                formatTables.push_back(definition->GetName());
            else
                classes.push_back(definition);

    for (const auto& definition : classes) {
        std::cout << "Class " << definition->GetQualifiedName() << " (" << PropertiesText(*definition) << ")\n";
        // Such a file keeps its geometries in a column of its own form, which the class leaves out.
        if (!formatTables.empty() && !HasPoint(*definition))
            std::cout << "  (no point: a class has one where its table has number columns named X and Y; a "
                         "geometry column in a form of the file's own is not read)\n";
        // The qualified name keeps classes of the same name in different schemas apart.
        PrintFeatures(connection, definition->GetQualifiedName(), nullptr);
    }
    if (classes.empty() && formatTables.empty())
        std::cout << "The source holds no classes\n";
    if (!formatTables.empty())
        std::cout << "Not shown: " << formatTables.size() << " tables that SpatiaLite, GeoPackage or SQLite keep for "
                  << "themselves (" << ZolStringP::Join(formatTables, L", ") << ")\n";
}

// The steps build on each other: the table must exist before a command can name it as its class,
// and the update must run before the delete.
void MakeCities(KytIConnection& connection)
{
    const auto sql = connection.CreateCommand<KytISQLCommand>();
    // The class presents the columns X and Y as one point property, which the insert below fills
    // under the name `Geometry`.
    sql->SetSQLStatement(L"create table cities (name varchar(40) primary key, population integer, X double, Y double)");
    sql->ExecuteNonQuery();

    // One Execute writes the whole batch, all of it or none: each entry gives the parameters their values.
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(L"cities");
    // Each property is bound to a parameter of its own name, so these three names must match the
    // ones that addCity gives its values.
    for (const wchar_t* name : {L"name", L"population", L"Geometry"})
        insert->GetPropertyValues()->Add(KytPropertyValue::Create(name, KytParameter::Create(name)));
    const auto addCity = [&](std::wstring_view name, std::int32_t population, double x, double y) {
        const auto entry = KytParameterValueCollection::Create();
        entry->Add(KytParameterValue::Create(L"name", KytStringValue::Create(name)));
        entry->Add(KytParameterValue::Create(L"population", KytInt32Value::Create(population)));
        entry->Add(KytParameterValue::Create(
            L"Geometry",
            KytGeometryValue::Create(ZolGeometryFactory::GetInstance()->GetPointBytes(ZolDimensionality::XY, {x, y}))));
        insert->GetBatchParameterValues()->Add(entry);
    };
    addCity(L"Oslo", 709'000, 10.75, 59.91);
    addCity(L"Tromsø", 78'000, 18.96, 69.65);
    // Lisboa and Atlantis both start with a population of 0. The update lifts Lisboa to 545,000,
    // so the delete on `population = 0` takes Atlantis alone and four cities remain. With the
    // delete first, both would go.
    addCity(L"Lisboa", 0, -9.14, 38.72);
    addCity(L"東京", 14'000'000, 139.69, 35.69);
    addCity(L"Atlantis", 0, -30, 35);
    insert->Execute();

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

// Everything runs on one connection because an in-memory SQLite database exists only as long as
// the connection that opened it.
void ShowCities()
{
    const auto connection = Connect(L"Driver=SQLite3;Database=:memory:");
    MakeCities(*connection);
    PrintClasses(*connection);
    // Of the four cities, the first filter finds Oslo (709,000) and 東京 (14,000,000). The second
    // spans 4 to 32 in x and 57 to 72 in y, which holds Oslo and Tromsø but not Lisboa at x =
    // -9.14. The ring repeats its first point to close itself.
    for (const ZolStringP filter :
         {L"population > 600000", L"Geometry INSIDE GeomFromText('POLYGON ((4 57, 32 57, 32 72, 4 72, 4 57))')"}) {
        std::cout << "Where " << filter << '\n';
        PrintFeatures(*connection, L"cities", KytFilter::Parse(filter));
    }
}

constexpr std::string_view kUsage =
    "Usage: %1                     makes a small SQLite table of cities, edits it and queries it\n"
    "       %1 'CONNECTION STRING' shows the classes and first features of a database, and writes nothing\n"
    "       %1 DATA-SOURCE-NAME    the same, for a data source of odbc.ini\n"
    "A connection string is ODBC's own, for example 'Driver=SQLite3;Database=cities.db'.\n";

// Writes the usage text with `program` in place of each `%1`, working through a view that shrinks
// from the front.
void PrintUsage(std::ostream& out, std::string_view program)
{
    for (std::string_view text = kUsage; !text.empty();) {
        const auto mark = text.find("%1");
        out << text.substr(0, mark);
        // With no mark left, substr has already written the whole rest. Going on would print the
        // program name once more and add 2 to npos, which wraps round to 1.
        if (mark == std::string_view::npos)
            break;
        out << program;
        text.remove_prefix(mark + 2);
    }
}

}  // namespace

// Returns 0 on success or for help, 1 when a ZolException ends the work, and 2 for a wrong call.
int main(int argc, char* argv[])
{
    const std::string_view program = argc > 0 ? argv[0] : "quickstart";
    // The min covers an argc of 0, where skipping the program name would put the start of the
    // range behind its end.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        PrintUsage(std::cout, program);
        return 0;
    }
    // A leading dash is refused here so that a mistyped option is not looked up as a data source
    // name. Help was tested earlier, so `--help` wins even with more arguments behind it.
    if (arguments.size() > 1 || (!arguments.empty() && arguments[0].starts_with('-'))) {
        std::cerr << program << ": takes at most one argument, a connection string or a data source name\n";
        PrintUsage(std::cerr, program);
        return 2;
    }
    try {
        // The temporary connection lives until the end of the full statement, so it stays open
        // while PrintClasses runs.
        if (!arguments.empty())
            PrintClasses(*Connect(ZolStringP(argv[1])));
        else
            ShowCities();
    } catch (const ZolException& error) {
        std::cerr << error.GetFullMessage() << '\n';
        return 1;
    }
}
