#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <string>

/// A connection handle for as long as it is connected. Destroying it rolls back what is unfinished and disconnects.
struct OdbcdrLogin : OdbcdrHandle {
    /// `source` is a data source's name, or a whole connection string when it holds ';' or '=', which no name can
    /// hold. A refusal is an OdbcdrError whose message holds no password.
    OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                const std::string& password);
    ~OdbcdrLogin();
};
