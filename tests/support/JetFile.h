#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

/// Writes the smallest Jet 3 database file (an .mdb) that mdbtools and its ODBC driver read: a catalog and one table
/// of an integer id, a text name and two doubles x and y, with no index. No Debian tool writes such a file.
class JetFile {
public:
    struct Row {
        std::int32_t id;
        std::string name;
        double x;
        double y;
    };
    using Value = std::variant<std::monostate, std::int32_t, double, std::string>;

    static void Write(const std::filesystem::path& file, const std::string& table, const std::vector<Row>& rows);
};
