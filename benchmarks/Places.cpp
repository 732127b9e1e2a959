#include "Places.h"

#include "api/expression/KytGeometryValue.h"
#include "api/filter/KytGeometricConditions.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/ProviderTest.h"

void CreatePlaces(TestDatabase& database, std::int32_t count)
{
    PlainConnection& plain = database.Plain();
    plain.Execute("drop table if exists places");
    plain.Execute("create table places (id integer primary key, population integer, name varchar(40), "
                  "x double precision, y double precision)");
    if (count == 0)
        return;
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
    return database.Plain()
        .Query("select count(*), sum(id), sum(population), sum(length(name)), max(name), sum(x), sum(y) from places")
        .front();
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
    connection->CreateCommand<KytIDescribeSchema>()->Execute();
    return connection;
}
