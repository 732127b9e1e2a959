/*
 * Answers what stores, tables, columns and keys a database has, from the dialect's own queries
 * where it has them and from ODBC's catalogue functions otherwise. Columns are read from a query
 * without rows first and from the catalogue when that raises; a key comes from the first of
 * several sources that names a column. Failures that are passed over go to the connection's
 * NoteFailure. Some catalogue arguments are patterns that can find too much, so the rows found are
 * compared with the wanted names again.
 */
#include "dbaccess/odbcdr/OdbcdrCatalogue.h"

#include "common/ZolUtf8.h"
#include "dbaccess/SqlText.h"
#include "dbaccess/odbcdr/OdbcdrStatement.h"
#include "dbaccess/odbcdr/OdbcdrTypes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_set>

namespace {

using Names = std::vector<std::string>;

/// The result columns of ODBC's catalogue functions.
namespace ResultColumn {
// Numbers repeat because each function has its own layout: column 4 is the table type in SQLTables
// but the column name in SQLColumns and SQLPrimaryKeys, and RowIdColumn belongs to
// SQLSpecialColumns.
constexpr SQLUSMALLINT Catalog = 1;
constexpr SQLUSMALLINT Schema = 2;
constexpr SQLUSMALLINT Table = 3;
constexpr SQLUSMALLINT TableType = 4;
constexpr SQLUSMALLINT Column = 4;
constexpr SQLUSMALLINT KeySequence = 5;
constexpr SQLUSMALLINT DataType = 5;
constexpr SQLUSMALLINT TypeName = 6;
constexpr SQLUSMALLINT Size = 7;
constexpr SQLUSMALLINT Digits = 9;
constexpr SQLUSMALLINT Nullable = 11;
constexpr SQLUSMALLINT Position = 17;
constexpr SQLUSMALLINT RowIdColumn = 2;
}  // namespace ResultColumn

const std::string kTablesAndViews = "TABLE,VIEW";

/// One name argument of a catalogue function; an empty name is no argument.
struct Argument {
    // A null pointer leaves the search open. An empty string would not do, as SQLTables takes it
    // to mean objects that have no catalog or schema.
    SQLCHAR* Text() const { return name.empty() ? nullptr : odbcdr_text(name); }
    SQLSMALLINT Length() const { return name.empty() ? 0 : SQL_NTS; }

    /// A pattern that finds the name and maybe others, so the rows found are compared with the name again.
    Argument AsPattern() const
    {
        // A backslash is the usual escape character in patterns, so it gives way to '_', which
        // stands for any one character: a\b becomes a_b, which finds a\b but also axb. A '_' or
        // '%' already in the name stays and widens the search in the same way.
        Argument pattern = *this;
        std::ranges::replace(pattern.name, '\\', '_');
        return pattern;
    }

    bool Matches(const std::string& found) const { return name.empty() || name == found; }

    std::string name;
};

/// Where an owner's tables are, in ODBC's terms.
struct Place {
    // Only one of the two levels is filled, as the dialect says; the other stays empty and so is
    // no argument. An empty owner means the connection's current schema.
    Place(OdbcdrConnection& connection, const std::string& owner, bool askAgain = false)
    {
        Argument& level = connection.GetDialect().storesAreCatalogs ? catalog : schema;
        level.name = owner.empty() ? connection.GetCurrentSchema(askAgain) : owner;
    }

    // The name of whichever level the constructor has filled.
    const std::string& Store() const { return catalog.name.empty() ? schema.name : catalog.name; }

    Argument catalog;
    Argument schema;
};

/// Checks a catalogue call's outcome. A driver can answer with no result columns, which is a result without rows that
/// must not be fetched: one driver crashes then.
bool HasResult(const OdbcdrStatement& statement, SQLRETURN result, std::string_view call)
{
    statement.Check(result, call);
    return statement.GetColumnCount() > 0;
}

bool Contains(const Names& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

void AddNew(Names& names, std::string name)
{
    if (!Contains(names, name))
        names.push_back(std::move(name));
}

Names Without(Names names, std::initializer_list<std::wstring_view> unwanted)
{
    std::erase_if(names, [&](const std::string& name) {
        const ZolStringP wide = Utf8ToUnicode(name, ZolInvalidText::Replace);
        return std::ranges::any_of(unwanted, [&](std::wstring_view word) { return wide.IEquals(word); });
    });
    return names;
}

/// Without the names that hold a '.', and with only the first of equal names.
std::vector<RdbmsColumnEntry> Listable(std::vector<RdbmsColumnEntry> columns)
{
    std::unordered_set<std::string> listed;
    std::erase_if(columns, [&](const RdbmsColumnEntry& column) {
        return column.name.find('.') != std::string::npos || !listed.insert(column.name).second;
    });
    return columns;
}

/// Takes the precision and scale from a declared type such as "numeric(10,2)".
void ReadDeclaredDecimal(const std::string& declared, RdbmsColumnEntry& column)
{
    // Lower case without spaces lets "NUMERIC (10, 2)" pass the test below; it gives the type name
    // numeric, size 10 and scale 2. Any other declared type leaves the entry as the driver
    // described it.
    const ZolStringP type = ZolStringP(Utf8ToUnicode(declared, ZolInvalidText::Replace)).Lower().Replace(L" ", L"");
    if (!type.View().starts_with(L"numeric(") && !type.View().starts_with(L"decimal("))
        return;
    const ZolStringP sizes = type.Right(L"(").Left(L")");
    column.typeName = type.Left(L"(").ToUtf8();
    column.size = static_cast<std::int32_t>(sizes.Left(L",").ToLong());
    column.scale = static_cast<std::int32_t>(sizes.Right(L",").ToLong());
}

/// Whether a declared type says text, as the database reads one: it has CHAR, CLOB or TEXT in it.
bool SaysText(const std::string& declared)
{
    const ZolStringP type = ZolStringP(Utf8ToUnicode(declared, ZolInvalidText::Replace)).Upper();
    return std::ranges::any_of(std::array{L"CHAR", L"CLOB", L"TEXT"},
                               [&](const wchar_t* word) { return type.Contains(word); });
}

/// A driver that reads a column as text when its declared type is one that it does not know, such as none or POINT,
/// passes a column of blobs off as text. Such a column is binary where its first rows hold a blob.
void FindBinary(OdbcdrConnection& connection, const std::string& table, const std::string& declared,
                RdbmsColumnEntry& column)
{
    const std::wstring_view query = connection.GetDialect().countBlobs;
    const bool readAsText = column.typeName == "varchar" || column.typeName == "longvarchar";
    // The check costs a query on the table for each column, so it is made only where the dialect
    // has such a query, the driver reported text and the declaration does not itself say text.
    if (query.empty() || !readAsText || SaysText(declared))
        return;
    const ZolStringP sql =
        ZolStringP::Format(query, QuoteIdentifier(ZolStringP(column.name)), QuoteIdentifier(ZolStringP(table)));
    const std::vector<std::string> count = connection.QueryTexts(sql.ToUtf8());
    if (!count.empty() && count.front() != "0")
        column.typeName = odbcdr_sql_type_name(SQL_VARBINARY);
}

// Corrects the driver's description from the declared columns. Rows and columns are paired by
// position, so the dialect's query must list the columns in the order of the table.
void ApplyDeclarations(OdbcdrConnection& connection, const std::string& table, std::vector<RdbmsColumnEntry>& columns)
{
    const std::wstring_view query = connection.GetDialect().listDeclaredColumns;
    if (query.empty())
        return;
    std::vector<std::string> declared;
    {
        // The inner scope frees this statement before FindBinary runs queries of its own on the
        // same connection.
        const OdbcdrStatement statement(connection.GetHandle());
        statement.Check(SQLExecDirect(statement,
                                      odbcdr_text(ZolStringP::Format(query, QuoteLiteral(ZolStringP(table))).ToUtf8()),
                                      SQL_NTS),
                        "SQLExecDirect");
        // The end of the columns is tested before the fetch, so surplus rows are ignored. With
        // fewer rows than columns, the remaining entries keep what the driver said.
        for (auto column = columns.begin(); column != columns.end() && statement.Fetch(); ++column) {
            column->name = statement.GetText(1);
            declared.push_back(statement.GetText(2));
            ReadDeclaredDecimal(declared.back(), *column);
            // The third result column is a not-null flag, so 0 means that the column takes nulls.
            column->nullable = statement.GetInteger(3) == 0;
        }
    }
    // No entry of declared is without its column, as the loop above adds one only for a column
    // that it has reached.
    for (std::size_t position = 0; position < declared.size(); ++position)
        FindBinary(connection, table, declared[position], columns[position]);
}

/// Asks a query that finds no row, which alone tells which columns are auto-incremented.
std::vector<RdbmsColumnEntry> ColumnsFromQuery(OdbcdrConnection& connection, const std::string& owner,
                                               const std::string& table)
{
    const ZolStringP prefix = owner.empty() ? ZolStringP() : QuoteIdentifier(ZolStringP(owner)) + L".";
    const ZolStringP sql =
        ZolStringP::Format(L"select * from %s%s where 1 = 2", prefix, QuoteIdentifier(ZolStringP(table)));
    const OdbcdrStatement statement(connection.GetHandle());
    statement.Check(SQLExecDirect(statement, odbcdr_text(sql.ToUtf8()), SQL_NTS), "SQLExecDirect");

    std::vector<RdbmsColumnEntry> columns;
    for (SQLSMALLINT position = 1, count = statement.GetColumnCount(); position <= count; ++position) {
        OdbcdrColumnDescription column = statement.DescribeColumn(position);
        // A decimal without a precision is of no use to the caller. Raising makes odbcdr_columns
        // turn to the catalogue instead.
        if (column.sqlType == SQL_DECIMAL && column.size <= 0)
            throw OdbcdrError{};
        const bool generated = statement.GetColumnFlag(position, SQL_DESC_AUTO_UNIQUE_VALUE);
        // An auto-incremented column is entered as not nullable, even where the driver says that
        // it takes nulls.
        columns.push_back({std::move(column.name), std::string(odbcdr_sql_type_name(column.sqlType)),
                           odbcdr_catalogue_size(column.sqlType, column.size), column.scale,
                           column.nullable && !generated, generated, position});
    }
    ApplyDeclarations(connection, table, columns);
    return columns;
}

// The second source of columns, used when the query on the table raises. It does not set
// autoincrement, which SQLColumns has no standard result column for.
std::vector<RdbmsColumnEntry> odbcdr_columns_from_catalog(OdbcdrConnection& connection, const Place& place,
                                                          const Argument& table)
{
    const OdbcdrStatement statement(connection.GetHandle());
    // SQLColumns takes the schema and the table as patterns but the catalog as a plain name, so
    // the catalog is passed unchanged.
    const Argument schemaPattern = place.schema.AsPattern();
    const Argument tablePattern = table.AsPattern();
    std::vector<RdbmsColumnEntry> columns;
    if (!HasResult(statement,
                   SQLColumns(statement, place.catalog.Text(), place.catalog.Length(), schemaPattern.Text(),
                              schemaPattern.Length(), tablePattern.Text(), tablePattern.Length(), nullptr, 0),
                   "SQLColumns"))
        return columns;
    while (statement.Fetch()) {
        // The pattern for A_B also finds AXB, whose columns would otherwise be mixed in with those
        // of the wanted table.
        if (!place.schema.Matches(statement.GetText(ResultColumn::Schema)) ||
            !table.Matches(statement.GetText(ResultColumn::Table)))
            continue;
        RdbmsColumnEntry column;
        column.name = statement.GetText(ResultColumn::Column);
        const auto sqlType = static_cast<SQLSMALLINT>(statement.GetInteger(ResultColumn::DataType));
        column.typeName = odbcdr_sql_type_name(sqlType, statement.GetText(ResultColumn::TypeName));
        column.size = odbcdr_catalogue_size(sqlType, statement.GetInteger(ResultColumn::Size));
        column.scale = static_cast<std::int32_t>(statement.GetInteger(ResultColumn::Digits));
        column.nullable = statement.GetInteger(ResultColumn::Nullable) != SQL_NO_NULLS;
        column.position = static_cast<std::int32_t>(statement.GetInteger(ResultColumn::Position));
        columns.push_back(std::move(column));
    }
    return columns;
}

// The dialect's own query comes first where there is one; it takes the table and then the store,
// both as quoted literals. Without either source naming a column the result is empty, which
// odbcdr_pkeys takes as a reason to go on to its next source.
Names PrimaryKey(OdbcdrConnection& connection, const Place& place, const Argument& table)
{
    if (const std::wstring_view query = connection.GetDialect().listPrimaryKey; !query.empty())
        return connection.QueryTexts(
            ZolStringP::Format(query, QuoteLiteral(ZolStringP(table.name)), QuoteLiteral(ZolStringP(place.Store())))
                .ToUtf8());

    const OdbcdrStatement statement(connection.GetHandle());
    // SQLPrimaryKeys takes plain names, not patterns, so its rows need no second comparison.
    if (!HasResult(statement,
                   SQLPrimaryKeys(statement, place.catalog.Text(), place.catalog.Length(), place.schema.Text(),
                                  place.schema.Length(), table.Text(), table.Length()),
                   "SQLPrimaryKeys"))
        return {};

    // Sorting by sequence number puts the columns in key order however the driver returns them:
    // rows (2, B) and (1, A) give A, B. A multimap keeps columns apart even if a driver gives them
    // the same number.
    std::multimap<std::int64_t, std::string> bySequence;
    while (statement.Fetch()) {
        // Read in a statement of its own because the order in which arguments are evaluated is not
        // fixed, and some ODBC drivers give a row's values only in rising column order: the name
        // is column 4, the sequence column 5.
        std::string name = statement.GetText(ResultColumn::Column);
        bySequence.emplace(statement.GetInteger(ResultColumn::KeySequence), std::move(name));
    }
    Names names;
    for (auto& [sequence, name] : bySequence)
        AddNew(names, std::move(name));
    return names;
}

/// Oracle keeps the rows of a version-enabled table in a companion, whose key has four more columns.
Names VersionedKey(OdbcdrConnection& connection, const Place& place, const std::string& table)
{
    if (connection.GetDbms() != OdbcdrDbms::OracleDriver && connection.GetDbms() != OdbcdrDbms::Oracle)
        return {};
    // For ROADS the key of ROADS_LT is read; ID, VERSION, NEXTVER, DELSTATUS and LTLOCK leave ID.
    // Without such a companion the result is empty.
    return Without(PrimaryKey(connection, place, {table + "_LT"}), {L"VERSION", L"NEXTVER", L"DELSTATUS", L"LTLOCK"});
}

// Asks the driver for the columns that best identify a row, nullable ones included.
Names BestRowId(OdbcdrConnection& connection, const Place& place, const Argument& table)
{
    if (!connection.GetDialect().hasBestRowId)
        return {};
    const OdbcdrStatement statement(connection.GetHandle());
    if (!HasResult(statement,
                   SQLSpecialColumns(statement, SQL_BEST_ROWID, place.catalog.Text(), place.catalog.Length(),
                                     place.schema.Text(), place.schema.Length(), table.Text(), table.Length(),
                                     SQL_SCOPE_CURROW, SQL_NULLABLE),
                   "SQLSpecialColumns"))
        return {};
    Names names;
    while (statement.Fetch())
        AddNew(names, statement.GetText(ResultColumn::RowIdColumn));
    // These are pseudo-columns, not columns of the table. If the driver names nothing else the
    // result is empty, and odbcdr_pkeys falls back to guessing.
    return Without(std::move(names), {L"ROWID", L"_ROWID_"});
}

// Tells odbcdr_columns whether the database still answers and knows the table. A failure here is
// noted and counts as not listed, so that the caller raises its own failure again.
bool IsListed(OdbcdrConnection& connection, const std::string& owner, const std::string& object)
{
    try {
        return !odbcdr_objects(connection, owner, object).empty();
    } catch (const OdbcdrError& error) {
        connection.NoteFailure(error);
        return false;
    }
}

// A guess at a key for a table that declares none. Auto-incremented columns win: with ID generated
// and NAME not null, the guess is ID alone; with nothing generated, it is every column that takes
// no nulls. It can be empty.
Names LikeliestColumns(const std::vector<RdbmsColumnEntry>& columns)
{
    const bool anyGenerated = std::ranges::any_of(columns, &RdbmsColumnEntry::autoincrement);
    Names names;
    for (const RdbmsColumnEntry& column : columns)
        if (anyGenerated ? column.autoincrement : !column.nullable)
            names.push_back(column.name);
    return names;
}

}  // namespace

Names odbcdr_data_sources(const OdbcdrHandle& environment)
{
    // The driver manager reads odbc.ini for these, as it does for a connect's settings.
    const std::lock_guard setup(OdbcdrHandle::SetupLock());
    Names names;
    // The loop has no condition of its own; it ends when Check returns false.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        // Zeroed afresh for each source, and passed as one byte shorter than it is, so the name
        // always ends in a zero.
        std::array<SQLCHAR, 1024> name{};
        std::array<SQLCHAR, 1024> description{};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        if (!environment.Check(SQLDataSources(environment, direction, name.data(), name.size() - 1, &nameLength,
                                              description.data(), description.size(), &descriptionLength),
                               "SQLDataSources"))
            return names;
        AddNew(names, reinterpret_cast<const char*>(name.data()));
    }
}

// This and odbcdr_users call each other without looping: this one does so only when the dialect
// has no listStores, and with an empty selector, while odbcdr_users calls back only when there is
// a listStores and a selector.
Names odbcdr_stores(OdbcdrConnection& connection)
{
    const std::wstring_view listStores = connection.GetDialect().listStores;
    return listStores.empty() ? odbcdr_users(connection, {}) : connection.QueryTexts(Utf8FromUnicode(listStores));
}

// An empty selector asks for all owners; any other gives that one name, or nothing when it is not
// found.
Names odbcdr_users(OdbcdrConnection& connection, const std::string& selector)
{
    if (!selector.empty() && !connection.GetDialect().listStores.empty() &&
        Contains(odbcdr_stores(connection), selector))
        return {selector};
    // A database without schemas has one owner, whose name is empty. It also answers to "Default";
    // any other selector finds nothing.
    if (!connection.SupportsSchemas())
        return selector.empty() || selector == "Default" ? Names{""} : Names();
    // The driver's list would hold every table of every schema.
    if (const std::wstring_view listSchemas = connection.GetDialect().listSchemasWithTables;
        selector.empty() && !listSchemas.empty())
        return connection.QueryTexts(Utf8FromUnicode(listSchemas));

    // Here a schema is known only by its tables and views, so one that holds neither is not found.
    // The selector is compared row by row, not passed to the driver.
    const OdbcdrStatement statement(connection.GetHandle());
    if (!HasResult(statement,
                   SQLTables(statement, nullptr, 0, odbcdr_text("%"), SQL_NTS, nullptr, 0, odbcdr_text(kTablesAndViews),
                             SQL_NTS),
                   "SQLTables"))
        return {};
    Names names;
    while (statement.Fetch())
        if (std::string schema = statement.GetText(ResultColumn::Schema); selector.empty() || schema == selector)
            AddNew(names, std::move(schema));
    return names;
}

// An empty object lists all tables and views of the owner, and a name gives at most one entry. The
// name is compared exactly, in upper and lower case.
std::vector<RdbmsObjectEntry> odbcdr_objects(OdbcdrConnection& connection, const std::string& owner,
                                             const std::string& object)
{
    const Place place(connection, owner, /*askAgain=*/object.empty());
    const Argument wanted{object};
    const Argument schemaPattern = place.schema.AsPattern();
    const Argument objectPattern = wanted.AsPattern();
    const OdbcdrStatement statement(connection.GetHandle());
    if (!HasResult(statement,
                   SQLTables(statement, place.catalog.Text(), place.catalog.Length(), schemaPattern.Text(),
                             schemaPattern.Length(), objectPattern.Text(), objectPattern.Length(),
                             odbcdr_text(kTablesAndViews), SQL_NTS),
                   "SQLTables"))
        return {};

    // An empty prefix must be tested for below, since every name starts with an empty string and
    // all would pass for system tables.
    const std::string systemPrefix = Utf8FromUnicode(connection.GetDialect().systemTablePrefix);
    std::vector<RdbmsObjectEntry> objects;
    std::unordered_set<std::string> listed;
    while (statement.Fetch()) {
        const bool inPlace = place.catalog.Matches(statement.GetText(ResultColumn::Catalog)) &&
                             place.schema.Matches(statement.GetText(ResultColumn::Schema));
        const std::string name = statement.GetText(ResultColumn::Table);
        const std::string type = statement.GetText(ResultColumn::TableType);
        const bool system = !systemPrefix.empty() && name.starts_with(systemPrefix);
        // The insertion stands last in the condition, so only a row that passes every other test
        // marks its name as listed. A table of that name in another schema therefore does not hide
        // the wanted one.
        if (inPlace && !system && wanted.Matches(name) && (type == "TABLE" || type == "VIEW") &&
            listed.insert(name).second)
            objects.push_back({name, type.front()});
    }
    return objects;
}

std::vector<RdbmsColumnEntry> odbcdr_columns(OdbcdrConnection& connection, const std::string& owner,
                                             const std::string& table)
{
    // No query is made for an empty name or for one that starts with '?'; both have no columns.
    if (table.empty() || table.starts_with('?'))
        return {};
    try {
        // The query is preferred because it alone tells which columns are auto-incremented. Its
        // failure is noted, not raised, since the catalogue may still know the table.
        return Listable(ColumnsFromQuery(connection, owner, table));
    } catch (const OdbcdrError& error) {
        connection.NoteFailure(error);
    }
    try {
        return Listable(odbcdr_columns_from_catalog(connection, Place(connection, owner), {table}));
    } catch (const OdbcdrError& error) {
        connection.NoteFailure(error);
        // The database that still lists the table cannot read it, as SQLite cannot read a virtual table whose module
        // it lacks: it has no column that can be read. Any other failure is the connection's.
        if (!IsListed(connection, owner, table))
            throw;
        return {};
    }
}

// Never says whether the names come from a declared key or from the guess at the end. The result
// is empty when even the guess finds no column.
Names odbcdr_pkeys(OdbcdrConnection& connection, const std::string& owner, const std::string& table)
{
    if (table.empty())
        throw OdbcdrError{RdbmsStatus::Failure, "A table must be named."};

    // Built outside the try below, so a failure to find the current schema reaches the caller at
    // once.
    const Place place(connection, owner);
    // From the surest to the least sure. Being functions, they run only when reached, so a table
    // with a declared primary key costs no further calls.
    const std::function<Names()> sources[]{
        [&] { return PrimaryKey(connection, place, {table}); },
        [&] { return VersionedKey(connection, place, table); },
        [&] { return BestRowId(connection, place, {table}); },
    };
    for (const auto& source : sources) {
        try {
            if (Names names = source(); !names.empty())
                return names;
        } catch (const OdbcdrError& error) {
            // Not every driver has every source. A lost connection still shows in the last one below.
            connection.NoteFailure(error);
        }
    }
    // Outside any try, so what odbcdr_columns raises goes to the caller.
    return LikeliestColumns(odbcdr_columns(connection, owner, table));
}
