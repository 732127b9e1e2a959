/*
 * Fills, indexes and totals the places table through the test database's plain connection, and
 * builds the values, windows, filters and provider connections that the cases share. CreatePlaces
 * comes first, since IndexOrdinates and SummarisePlaces work on the table it makes.
 */
#include "Places.h"

#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/PlainConnection.h"
#include "support/ProviderTest.h"

#include <array>
#include <charconv>

void CreatePlaces(TestDatabase& database, std::int32_t count)
{
    PlainConnection& plain = database.Plain();
    plain.Execute("drop table if exists places");
    plain.Execute(kCreatePlacesSql);
    // The recursive query yields its first row unconditionally, so a count of 0 would otherwise
    // still insert place 0.
    if (count == 0)
        return;
    // Where / divides integers whole, id 250 lands at x 2.515625, y 50.265625. The fractions are
    // exact in binary and keep places off the edges of whole-numbered windows.
    plain.Execute(ZolStringP::Format(L"insert into places with recursive n(i) as "
                                     L"(select 0 union all select i + 1 from n where i + 1 < %1$d) "
                                     L"select i, i %% 1000, 'Place number ' || i, i / %2$d + 0.515625, "
                                     L"i %% %2$d + 0.265625 from n",
                                     count, kGridHeight)
                      .ToUtf8());
    plain.Execute("analyze places");
}

void IndexOrdinates(TestDatabase& database)
{
    database.Plain().Execute("create index places_xy on places (x, y)");
    database.Plain().Execute("analyze places");
}

std::string SummarisePlaces(TestDatabase& database)
{
    return SummarisePlaces(database.Plain());
}

std::string SummarisePlaces(PlainConnection& connection)
{
    return connection
        .Query("select count(*), sum(id), sum(population), sum(length(name)), max(name), sum(x), sum(y) from places")
        .front();
}

NewPlace::NewPlace(std::int32_t number)
    : id(number),
      population(3 * number),
      name("New place " + std::to_string(number)),
      position{number * 0.25, number * 0.125}
{
}

std::string Literal(double number)
{
    // The longest shortest form of a double has 24 characters, so 32 suffice. to_chars writes no
    // terminator; its end pointer sets the length.
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), number).ptr};
}

ZolEnvelope GridWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return ZolGeometryFactory::GetInstance()->CreateEnvelopeXY(x, y, x + width, y + height);
}

ZolObjectP<KytFilter> InWindow(const ZolEnvelope& window)
{
    const auto geometries = ZolGeometryFactory::GetInstance();
    return KytSpatialCondition::Create(
        L"Geometry", KytSpatialOperation::Intersects,
        KytGeometryValue::Create(geometries->GetBytes(*geometries->CreateGeometry(window))));
}

ZolObjectP<KytIConnection> ConnectProvider(const std::string& connectionString)
{
    auto connection = OpenConnection(ProviderString(connectionString));
    // Describing here keeps that cost out of whatever the caller times on this connection.
    connection->CreateCommand<KytIDescribeSchema>()->Execute();
    return connection;
}
