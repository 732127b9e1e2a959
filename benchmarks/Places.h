#pragma once

// The table that the reading and editing cases work on: places (id, population, name, x, y).

#include "api/connection/KytIConnection.h"
#include "api/filter/KytFilter.h"
#include "geometry/ZolEnvelope.h"
#include "support/TestDatabase.h"

#include <cstdint>
#include <string>

/// The places lie one to each square of a grid that is this high, and as wide as their number needs.
inline constexpr std::int32_t kGridHeight = 100;

/// Makes the table anew, with the ids from 0 to count - 1. Each place's population is its id modulo 1000.
void CreatePlaces(TestDatabase& database, std::int32_t count);
void IndexOrdinates(TestDatabase& database);
/// A line of totals that tells whether two ways of editing the table have left the same rows.
std::string SummarisePlaces(TestDatabase& database);

/// The whole squares of the grid from the given corner on.
ZolEnvelope GridWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
ZolObjectP<KytFilter> InWindow(const ZolEnvelope& window);
/// The plain side's form of InWindow, whose parameters are the least and greatest x, then y.
inline const std::string kInWindowSql = "x >= ? and x <= ? and y >= ? and y <= ?";

/// An open connection of the provider that has read the schema, which the describe case alone is to pay for.
ZolObjectP<KytIConnection> ConnectProvider(const std::string& connectionString);
