#pragma once

#include "dbaccess/SqlDialect.h"
#include "dbaccess/odbcdr/OdbcdrStatement.h"
#include "dbaccess/rdbms/RdbmsTypes.h"

#include <string_view>

/// The call layer's type of a result's column, and a form that holds all its values. Throws an OdbcdrError for an
/// SQL type that has none.
RdbmsColumnInfo odbcdr_describe_column(const OdbcdrColumnDescription& column, const SqlDialect& dialect);

/// The catalogue's name for an SQL type, or "unsupported". Long binary data is supported only when the driver has
/// named its type, as something other than Oracle's geometry.
std::string_view odbcdr_sql_type_name(SQLSMALLINT sqlType, std::string_view driverTypeName = {});

/// A size as the catalogue gives it: within 32 bits, and very large for long text of unknown size.
std::int32_t odbcdr_catalogue_size(SQLSMALLINT sqlType, SQLLEN size);
