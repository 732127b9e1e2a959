#pragma once

// The catalogue lists of the ODBC driver. Failures are OdbcdrErrors. An empty owner is the current one.

#include "dbaccess/odbcdr/OdbcdrConnection.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <string>
#include <vector>

std::vector<std::string> odbcdr_data_sources(const OdbcdrHandle& environment);

/// Every data store, even an empty one; the owners, where the dialect cannot list stores.
std::vector<std::string> odbcdr_stores(OdbcdrConnection& connection);

/// The schemas that have tables or views; where there are no schemas, one owner with an empty name, which the
/// selector "Default" finds too. Any other selector also finds a data store that is still empty.
std::vector<std::string> odbcdr_users(OdbcdrConnection& connection, const std::string& selector);

/// The owner's tables and views, or only the one named.
std::vector<RdbmsObjectEntry> odbcdr_objects(OdbcdrConnection& connection, const std::string& owner,
                                             const std::string& object);

/// Columns whose names hold a '.' are left out.
std::vector<RdbmsColumnEntry> odbcdr_columns(OdbcdrConnection& connection, const std::string& owner,
                                             const std::string& table);

/// The first of these that has any columns: the primary key, on Oracle that of the "_LT" companion, the driver's best
/// row id, the auto-incremented columns, the not-null columns. The last need not be unique.
std::vector<std::string> odbcdr_pkeys(OdbcdrConnection& connection, const std::string& owner, const std::string& table);
