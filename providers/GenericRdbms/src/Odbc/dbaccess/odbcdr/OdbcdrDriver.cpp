/*
 * Makes the driver's context and reads single ini settings, with which the login code traces a
 * data source to its driver's file.
 */
#include "dbaccess/odbcdr/OdbcdrDriver.h"

#include "dbaccess/odbcdr/OdbcdrContext.h"
#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <array>
#include <mutex>
#include <odbcinst.h>

std::unique_ptr<RdbmsDriverVector> odbcdr_initialize()
{
    return std::make_unique<OdbcdrContext>();
}

std::string odbcdr_data_source_setting(const std::string& dataSource, const std::string& key)
{
    const std::lock_guard setup(OdbcdrHandle::SetupLock());
    // Zero-filled and passed one byte short, so the text stays terminated even when a long value
    // is cut, which the caller is not told.
    std::array<char, 1024> value{};
    SQLGetPrivateProfileString(dataSource.c_str(), key.c_str(), "", value.data(), value.size() - 1, "odbc.ini");
    return value.data();
}

std::string odbcdr_driver_setting(const std::string& driver, const std::string& key)
{
    const std::lock_guard setup(OdbcdrHandle::SetupLock());
    std::array<char, 1024> value{};
    // The section is the driver's entry name; DriverFileOf asks it for "Driver" to get the
    // library's path.
    SQLGetPrivateProfileString(driver.c_str(), key.c_str(), "", value.data(), value.size() - 1, "odbcinst.ini");
    return value.data();
}
