#pragma once

#include "support/PlainConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

enum class Dbms { SQLite, PostgreSQL, MariaDB };

std::string NameOf(Dbms dbms);
void PrintTo(Dbms dbms, std::ostream* stream);

/// An empty database that lasts as long as this object: a file for SQLite, else a database on the private server
/// that scripts/with-databases has started.
class TestDatabase {
public:
    struct Login {
        std::string user;
        std::string password;
    };

    /// The servers' administrator, whom ConnectionString logs in.
    static inline const Login kAdministrator{"kyt", "kyt-secret"};
    /// A second administrator, whose password needs escaping in a connection string.
    static inline const Login kAwkwardLogin{"awkward", "a;b\"c"};

    /// With a folder, on the server that scripts/database-server runs there.
    explicit TestDatabase(Dbms dbms, std::string serverFolder = {});
    ~TestDatabase();

    Dbms GetDbms() const { return m_dbms; }
    /// The database's name on its server, unique among the running tests.
    const std::string& GetName() const { return m_name; }

    /// An ODBC driver connection string, with the login.
    std::string ConnectionString() const;
    std::string ConnectionStringWithoutLogin() const;
    /// Adds a data source to this process's own odbc.ini and returns its name. It holds the administrator's login only
    /// when asked to.
    std::string DataSourceName(bool withLogin = false) const;

    /// A connection that goes through none of the code under test, for preparing data and checking results.
    PlainConnection& Plain();

private:
    Dbms m_dbms;
    std::string m_serverFolder;
    std::string m_name;
    std::unique_ptr<PlainConnection> m_plain;
};

/// Where scripts/with-databases runs its servers.
std::string SharedServerFolder();

/// A folder of this process's own, removed when it ends.
const std::filesystem::path& ScratchFolder();

/// The fixture of a test that is written once, with TEST_P, and runs on each database.
class DatabaseTest : public testing::TestWithParam<Dbms> {
protected:
    void Execute(const std::string& sql) { database.Plain().Execute(sql); }
    PlainConnection::Rows Query(const std::string& sql) { return database.Plain().Query(sql); }

    /// The one of three spellings or values that belongs to this test's database.
    template <class T>
    T Pick(T sqlite, T postgresql, T mariadb) const
    {
        return GetParam() == Dbms::SQLite ? sqlite : GetParam() == Dbms::PostgreSQL ? postgresql : mariadb;
    }

    TestDatabase database{GetParam()};
};

/// Runs the tests of a DatabaseTest fixture on the given databases, as `Fixture.Test/SQLite` and so on.
#define RUN_ON_DATABASES(Fixture, ...)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(__VA_ARGS__), [](const auto& run) { return NameOf(run.param); })
#define RUN_ON_ALL_DATABASES(Fixture) RUN_ON_DATABASES(Fixture, Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB)
#define RUN_ON_SERVERS(Fixture) RUN_ON_DATABASES(Fixture, Dbms::PostgreSQL, Dbms::MariaDB)
