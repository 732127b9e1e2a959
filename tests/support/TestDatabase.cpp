/*
 * Gives each test a database of its own and cleans up after it. Before main, a scratch folder is
 * made and the ODBC driver manager is pointed at the configuration files in it. A TestDatabase
 * then picks a unique name, which becomes a file in that folder for SQLite, or a database created
 * and later dropped over a short administrator connection for the servers. The connection strings
 * and data sources are all built from the same list of settings, which differs by database system.
 */
#include "support/TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

/// As Debian registers them, but without the log that PostgreSQL's driver would leave in /tmp for each process.
constexpr const char* kDrivers = "[SQLite3]\nDriver=libsqlite3odbc.so\n"
                                 "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n"
                                 "[PostgreSQL ANSI]\nDriver=psqlodbca.so\n"
                                 "[MariaDB Unicode]\nDriver=libmaodbc.so\n"
                                 "[MDBTools]\nDriver=libmdbodbc.so\n";

/// The scratch folder, with the odbc.ini and odbcinst.ini that stand in for the user's and the machine's own.
struct Scratch {
    Scratch()
    {
        const char* servers = std::getenv("KYT_TEST_SERVERS");
        // mkdtemp replaces the six X's within this string, so afterwards it holds the real path.
        std::string pattern = (servers ? servers : std::filesystem::temp_directory_path()) / "kyt-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("Cannot create " + pattern);
        path = pattern;
        // Starts out empty; DataSourceName appends to it.
        std::ofstream{path / "odbc.ini"};
        std::ofstream{path / "odbcinst.ini"} << kDrivers;
        setenv("ODBCSYSINI", path.c_str(), 1);
        setenv("ODBCINI", (path / "odbc.ini").c_str(), 1);
    }

    ~Scratch()
    {
        std::error_code ignored;
        // A forked child has a copy of this object. Without the check, a child that exits normally
        // would delete the folder while its parent still uses it.
        if (getpid() == owner)
            std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
    pid_t owner = getpid();
};

// Made before main, because the driver manager reads ODBCINI only once.
const Scratch kScratch;

// For SQLite the server folder plays no part, and the file goes when the scratch folder does.
Settings SettingsOf(Dbms dbms, const std::string& serverFolder, const std::string& name)
{
    switch (dbms) {
    case Dbms::SQLite:
        return {{"Driver", "SQLite3"}, {"Database", ScratchFolder() / (name + ".db")}, {"SyncPragma", "OFF"}};
    case Dbms::PostgreSQL:
        return {{"Driver", "PostgreSQL Unicode"},
                {"Servername", serverFolder + "/postgresql"},
                {"Port", "5432"},
                {"Database", name}};
    case Dbms::MariaDB:
        break;
    }
    return {{"Driver", "MariaDB Unicode"}, {"Socket", serverFolder + "/mariadb/socket"}, {"Database", name}};
}

std::string Joined(const Settings& settings, char terminator)
{
    std::string text;
    for (const auto& [key, value] : settings)
        text += key + '=' + value + terminator;
    return text;
}

std::string LoginText(Dbms dbms)
{
    const auto& [user, password] = TestDatabase::kAdministrator;
    return dbms == Dbms::SQLite ? "" : Joined({{"UID", user}, {"PWD", password}}, ';');
}

void Administer(Dbms dbms, const std::string& serverFolder, const std::string& sql)
{
    // A database can be created or dropped only from a session in another one, so this connects to
    // one that every such server has.
    const std::string builtIn = dbms == Dbms::PostgreSQL ? "postgres" : "mysql";
    PlainConnection(Joined(SettingsOf(dbms, serverFolder, builtIn), ';') + LoginText(dbms)).Execute(sql);
}

std::string UniqueName()
{
    static std::atomic<int> count;
    // The process number separates parallel runs, and the 'n' keeps the two numbers apart: process
    // 1 with count 23 and process 12 with count 3 would otherwise both be "test123". The name is
    // all lower case because the SQL uses it unquoted, which PostgreSQL folds to lower case.
    return "test" + std::to_string(getpid()) + 'n' + std::to_string(++count);
}

}  // namespace

std::string NameOf(Dbms dbms)
{
    return dbms == Dbms::SQLite ? "SQLite" : dbms == Dbms::PostgreSQL ? "PostgreSQL" : "MariaDB";
}

void PrintTo(Dbms dbms, std::ostream* stream)
{
    *stream << NameOf(dbms);
}

std::string SharedServerFolder()
{
    if (const char* folder = std::getenv("KYT_TEST_SERVERS"))
        return folder;
    throw std::runtime_error("No database servers: run the tests through scripts/test or scripts/with-databases");
}

const std::filesystem::path& ScratchFolder()
{
    return kScratch.path;
}

TestDatabase::TestDatabase(Dbms dbms, std::string serverFolder)
    : m_dbms(dbms), m_serverFolder(std::move(serverFolder)), m_name(UniqueName())
{
    if (m_dbms == Dbms::SQLite)
        return;
    if (m_serverFolder.empty())
        m_serverFolder = SharedServerFolder();
    // If this throws, the destructor does not run, so no attempt is made to drop a database that
    // was never created.
    Administer(m_dbms, m_serverFolder, "create database " + m_name);
}

TestDatabase::~TestDatabase()
{
    // The test's own connection must go first, as it would be a session in the database to be
    // dropped. PostgreSQL refuses to drop a database in use, and "with (force)" ends whatever
    // other sessions remain.
    m_plain.reset();
    try {
        if (m_dbms == Dbms::PostgreSQL)
            Administer(m_dbms, m_serverFolder, "drop database " + m_name + " with (force)");
        else if (m_dbms == Dbms::MariaDB)
            Administer(m_dbms, m_serverFolder, "drop database if exists " + m_name);
    } catch (const std::exception& error) {
        // An exception must not leave a destructor, so the failure is reported against the test
        // instead.
        ADD_FAILURE() << "The test's database cannot be dropped: " << error.what();
    }
}

std::string TestDatabase::ConnectionString() const
{
    return ConnectionStringWithoutLogin() + LoginText(m_dbms);
}

std::string TestDatabase::ConnectionStringWithoutLogin() const
{
    return Joined(SettingsOf(m_dbms, m_serverFolder, m_name), ';');
}

std::string TestDatabase::DataSourceName(bool withLogin) const
{
    Settings settings = SettingsOf(m_dbms, m_serverFolder, m_name);
    if (withLogin && m_dbms != Dbms::SQLite) {
        // In odbc.ini PostgreSQL's driver reads only these names, and MariaDB's only the short ones.
        const bool isPostgreSql = m_dbms == Dbms::PostgreSQL;
        settings.emplace_back(isPostgreSql ? "Username" : "UID", kAdministrator.user);
        settings.emplace_back(isPostgreSql ? "Password" : "PWD", kAdministrator.password);
    }
    // Each call adds a new section under a fresh name, so data sources handed out earlier stay
    // valid. Here the settings end in line breaks, not semicolons.
    const std::string name = UniqueName();
    std::ofstream(ScratchFolder() / "odbc.ini", std::ios::app) << '[' << name << "]\n" << Joined(settings, '\n');
    return name;
}

PlainConnection& TestDatabase::Plain()
{
    if (!m_plain) {
        m_plain = std::make_unique<PlainConnection>(ConnectionString());
        // Makes MariaDB read double quotes as identifiers and backslashes literally, so that tests
        // can share their SQL with the other databases. The modes already set are kept, and only
        // this session changes.
        if (m_dbms == Dbms::MariaDB)
            m_plain->Execute("set sql_mode = concat(@@sql_mode, ',ANSI_QUOTES,NO_BACKSLASH_ESCAPES')");
    }
    return *m_plain;
}
