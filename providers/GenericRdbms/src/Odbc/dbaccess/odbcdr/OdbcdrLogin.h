#pragma once

#include "dbaccess/odbcdr/OdbcdrHandle.h"

#include <string>

/// The connection string with the settings that make its driver hand a result over as it is read, where the driver
/// is one that holds the whole result otherwise. A setting that the string or its data source gives keeps that value.
std::string odbcdr_with_streaming(const std::string& connectionString);

/// A connection handle for as long as it is connected. Destroying it rolls back what is unfinished and disconnects.
struct OdbcdrLogin : OdbcdrHandle {
    /// `source` is a data source's name, or a whole connection string when it holds ';' or '=', which no name can
    /// hold. A refusal is an OdbcdrError whose message holds no password.
    OdbcdrLogin(const OdbcdrHandle& environment, const std::string& source, const std::string& user,
                const std::string& password);
    ~OdbcdrLogin();
};
