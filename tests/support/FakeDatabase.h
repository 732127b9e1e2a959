#pragma once

#include <cstdint>
#include <optional>
#include <sqlext.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FakeColumn {
    std::string name;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLLEN size = 255;
    SQLSMALLINT scale = 0;
    bool nullable = true;
    bool autoincrement = false;
};

struct FakeDiagnostic {
    SQLINTEGER nativeError = 0;
    std::string text;
    std::string state = "HY000";
};

/// What the fake says to one call: a failure when there are errors or it fails without them, else a result when there
/// are columns.
struct FakeAnswer {
    using Row = std::vector<std::optional<std::string>>;

    std::vector<FakeColumn> columns = {};
    std::vector<Row> rows = {};
    std::vector<FakeDiagnostic> errors = {};
    bool fails = false;
    /// Ends the process at a fetch, as one driver does after it has answered a catalogue call without result columns.
    bool fetchCrashes = false;
};

/// Stands in for a database that cannot run in the tests, behind a real ODBC driver (FakeOdbcDriver.cpp), so that all
/// of the code under test runs. It records each call as a text and answers it from a script; a call that the script
/// does not know succeeds without a result.
///
/// A statement's text is its SQL. Any other call reads like "SQLEndTran(rollback)", "SQLSetConnectAttr(102, 0)",
/// "SQLPrimaryKeys(dbo, roads)". The statements that are prepared are recorded apart. It must outlive the connections
/// to it.
class FakeDatabase {
public:
    using Texts = std::vector<std::string>;

    /// What the driver says it is. Without a driver file, asking for it fails without a diagnostic, as some drivers do.
    struct Product {
        std::string driverFile;
        std::string dbmsName;
    };

    static inline const Product kSqlServer{"SQLSRV32.DLL", "Microsoft SQL Server"};
    static inline const Product kOracle{"SQORA32.DLL", "Oracle"};
    static inline const Product kUnknown{"libunheardof.so", "Unheard Of"};

    explicit FakeDatabase(Product product = kSqlServer) : m_product(std::move(product)) {}
    FakeDatabase(const FakeDatabase&) = delete;
    virtual ~FakeDatabase() = default;

    const Product& GetProduct() const { return m_product; }
    /// What the driver says of the DBMS's version; empty unless it is set.
    const std::string& GetDbmsVersion() const { return m_dbmsVersion; }
    void SetDbmsVersion(std::string version) { m_dbmsVersion = std::move(version); }
    /// An ODBC driver connection string.
    std::string ConnectionString() const { return ConnectionStringThrough(DriverFile()); }
    /// One that loads the driver from another file, such as a link to it under another driver's name.
    std::string ConnectionStringThrough(const std::string& driverFile) const;
    /// The fake driver's own file.
    static std::string DriverFile();

    /// Answers the calls whose text begins so. Of two that match, the later wins.
    void On(std::string beginning, FakeAnswer answer);
    /// Without errors the call fails without a diagnostic.
    void Fail(std::string beginning, std::vector<FakeDiagnostic> errors);
    /// Scripts the catalogue's answers about an empty table.
    void AddTable(const std::string& owner, const std::string& name, std::vector<FakeColumn> columns,
                  const Texts& key = {});

    /// Both give what was recorded, in order, and forget all of it: every call, or only the statements.
    Texts TakeCalls() { return std::exchange(m_calls, {}); }
    Texts TakeStatements();
    /// The texts that have been prepared, in order, forgetting them.
    Texts TakePrepared() { return std::exchange(m_prepared, {}); }

    /// The driver's way in. It is virtual so that the driver need not link this class.
    virtual FakeAnswer Respond(const std::string& call);
    virtual void NotePrepared(std::string sql) { m_prepared.push_back(std::move(sql)); }

private:
    Product m_product;
    std::string m_dbmsVersion;
    std::vector<std::pair<std::string, FakeAnswer>> m_script;
    std::vector<FakeAnswer::Row> m_tables;
    Texts m_calls;
    Texts m_prepared;
};
