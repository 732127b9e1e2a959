#pragma once

// The table that the reading and editing cases work on: places (id, population, name, x, y).

#include "api/connection/KytIConnection.h"
#include "api/filter/KytFilter.h"
#include "geometry/ZolEnvelope.h"
#include "support/TestDatabase.h"

#include <cstdint>
#include <string>

class PlainConnection;

/// The places lie one to each square of a grid that is this high, and as wide as their number needs.
inline constexpr std::int32_t kGridHeight = 100;

/// The table's definition, in SQL that every database takes.
inline const std::string kCreatePlacesSql = "create table places (id integer primary key, population integer, "
                                            "name varchar(40), x double precision, y double precision)";

/// Makes the table anew, with the ids from 0 to count - 1. Each place's population is its id modulo 1000.
void CreatePlaces(TestDatabase& database, std::int32_t count);
void IndexOrdinates(TestDatabase& database);
/// A line of totals that tells whether two ways of editing the table have left the same rows.
std::string SummarisePlaces(TestDatabase& database);
std::string SummarisePlaces(PlainConnection& connection);

/// The values of the new place with this number, which the inserting cases write.
struct NewPlace {
    explicit NewPlace(std::int32_t number);

    std::int32_t id;
    std::int32_t population;
    std::string name;
    ZolPosition position;
};

/// The shortest text that reads back as the same number.
std::string Literal(double number);

/// The whole squares of the grid from the given corner on.
ZolEnvelope GridWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
ZolObjectP<KytFilter> InWindow(const ZolEnvelope& window);
/// The plain side's form of InWindow, whose parameters are the least and greatest x, then y.
inline const std::string kInWindowSql = "x >= ? and x <= ? and y >= ? and y <= ?";

/// An open connection of the provider that has read the schema, which the describe case alone is to pay for.
ZolObjectP<KytIConnection> ConnectProvider(const std::string& connectionString);
