#pragma once

#include "dbaccess/rdbms/RdbmsDriverVector.h"

#include <memory>
#include <string>

/// Makes the ODBC driver, the call layer's only one.
std::unique_ptr<RdbmsDriverVector> odbcdr_initialize();

// Both read under the setup lock, since the driver manager sets up what they read with the first environments.

/// A value of a data source in odbc.ini, the user's before the system's; empty when there is none.
std::string odbcdr_data_source_setting(const std::string& dataSource, const std::string& key);

/// A value of a driver's entry in odbcinst.ini; empty when there is none.
std::string odbcdr_driver_setting(const std::string& driver, const std::string& key);
