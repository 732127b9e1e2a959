/*
 * Makes a new command on the given connection for each insert, update or select, fills it in and
 * executes it, so nothing is kept between calls and a failure reaches the caller as an exception.
 * Readers come back unread, to be stepped through by the caller or by CountRemaining.
 */
#pragma once

// The table that the tests of the whole system work on, and the shortest ways of using it through the provider.

#include "api/commands/feature/KytIDelete.h"
#include "api/commands/feature/KytIInsert.h"
#include "api/commands/feature/KytIUpdate.h"
#include "api/expression/KytDataValue.h"
#include "api/expression/KytGeometryValue.h"
#include "geometry/ZolGeometryFactory.h"
#include "support/ProviderTest.h"

#include <string_view>

inline constexpr auto kCreatePlaces = "create table places (id integer not null primary key, name varchar(40), "
                                      "x double precision, y double precision)";

inline void InsertPlace(KytIConnection& connection, int id, std::wstring_view name = L"somewhere",
                        std::wstring_view className = L"places")
{
    const auto insert = connection.CreateCommand<KytIInsert>();
    insert->SetClassName(className);
    insert->GetPropertyValues()->Set(L"id", KytDataValue::Create(id));
    insert->GetPropertyValues()->Set(L"name", KytDataValue::Create(name));
    // Stored in the table's x and y columns. Both numbers are exact in binary, so they read back
    // as the same text.
    insert->GetPropertyValues()->Set(L"Geometry", KytGeometryValue::Create(L"POINT (1.5 2.25)"));
    insert->Execute();
}

// Gives the number of features changed, such as 1 for the filter "id = 2" when that row exists.
inline int RenamePlaces(KytIConnection& connection, std::wstring_view filter, std::wstring_view name,
                        std::wstring_view className = L"places")
{
    const auto update = connection.CreateCommand<KytIUpdate>();
    update->SetClassName(className);
    update->SetFilter(filter);
    update->GetPropertyValues()->Set(L"name", KytDataValue::Create(name));
    return update->Execute();
}

inline ZolObjectP<KytIFeatureReader> ReadPlaces(KytIConnection& connection, std::wstring_view filter = L"id > 0",
                                                std::wstring_view className = L"places")
{
    const auto select = connection.CreateCommand<KytISelect>();
    select->SetClassName(className);
    select->SetFilter(filter);
    return select->Execute();
}

// Counts from where the reader stands and leaves it at its end: after one ReadNext on two features
// the result is 1.
inline int CountRemaining(KytIReader& reader)
{
    int count = 0;
    while (reader.ReadNext())
        ++count;
    return count;
}

inline ZolStringP GeometryText(KytIReader& reader, std::wstring_view name = L"Geometry")
{
    const auto factory = ZolGeometryFactory::GetInstance();
    return factory->GetText(*factory->CreateGeometryFromBytes(reader.GetGeometry(name)->View()));
}
