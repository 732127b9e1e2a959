#pragma once

#include <memory>
#include <string>
#include <vector>

/// The least ODBC that runs SQL and reads its result as UTF-8 text. Every statement commits at once, and a failure
/// throws std::runtime_error with the driver's text.
class PlainConnection {
public:
    /// One text for each row: its values joined by '|', with "NULL" for a null.
    using Rows = std::vector<std::string>;

    explicit PlainConnection(const std::string& connectionString);
    ~PlainConnection();

    void Execute(const std::string& sql) { Query(sql); }
    Rows Query(const std::string& sql);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
