#pragma once

#include <string_view>

/// The table of spellings: all that differs between databases, one row for each, picked at connect.
///
/// The values given here are the default row, for SQL Server and every database that has no row of its own. A "%ls"
/// stands for a name or text that is quoted already.
struct SqlDialect {
    /// The keyword of the scripts' #ifdef lines.
    std::wstring_view keyword = L"SQLServer";

    // The session

    /// Must succeed after each connect; may be empty.
    std::wstring_view sessionSetup = {};
    /// Makes a data store the current one; empty where there is no such thing.
    std::wstring_view setCurrentSchema = {};
    /// Fails for a data store that does not exist, where setCurrentSchema would not; else empty.
    std::wstring_view checkStore = {};
    /// The identity that this connection generated last, in a given table and in any.
    std::wstring_view lastIdentityOfTable = L"select IDENT_CURRENT(%ls)";
    std::wstring_view lastIdentity = L"select @@IDENTITY";
    /// For a database where `lastIdentity` may be a trigger's number or another column's; else empty. It takes two
    /// literals: the table as it stands in SQL, and the column's name.
    std::wstring_view lastIdentityOfColumn = L"";
    /// Opens every transaction where two that have both read would wait for each other's right to write; else empty.
    std::wstring_view reserveWriting = {};
    /// Two ways to learn that a failed statement has undone the whole transaction, for databases that do not say so:
    /// a statement that succeeds only then; or a statement that marks the transaction without writing, sent once in
    /// each transaction, and a query that finds a row while the transaction holds the mark.
    std::wstring_view restartLostTransaction = {};
    std::wstring_view markTransaction = {};
    std::wstring_view transactionIsMarked = {};
    /// Makes every other change to the schemas wait until this transaction ends.
    std::wstring_view lockSchemas = L"select schemaname from f_schemainfo with (UPDLOCK)";
    /// False where DDL commits the transaction that it runs in.
    bool rollsBackDdl = true;
    /// Within the open transaction: marks a point, undoes the work done since a point and keeps the point, and
    /// forgets a point, which each take by its name. The first two are empty where the database has no such points,
    /// as here, since a database that has no row of its own may have none; the last where a point lasts until the
    /// transaction ends.
    std::wstring_view setSavepoint = {};
    std::wstring_view rollBackToSavepoint = {};
    std::wstring_view releaseSavepoint = {};

    // Statements

    /// False where the driver's parser takes a column only by its own name: a statement then names its one table
    /// without an alias, and cannot join another.
    bool qualifiesColumns = true;
    /// Where the driver answers a statement that its parser cannot take with these words alone, and names neither the
    /// statement nor what it can take: what it can take, which a failure's message then says with the statement.
    std::wstring_view unparsedStatement = {};
    std::wstring_view parsedStatements = {};

    // Results and the catalogue

    /// False where the driver cannot give an integer as a 64-bit number, which it then gives as text.
    bool fetchesBigIntegers = true;
    /// False where the driver fetches one row at a time, and cannot be given an array of rows nor count them.
    bool fetchesRowArrays = true;
    /// Whether a statement without parameters is better executed directly, because preparing it costs round trips.
    bool prefersDirectExecution = false;
    /// Whether the driver holds the whole result of a statement with parameters, where it hands the result of one
    /// without over as it is read: a select that is kept to run again then has its numbers in its text.
    bool holdsResultsWithParameters = false;
    /// Makes the connection see what others have changed in the schemas, before a statement that the driver steps
    /// through is prepared to run again: it would find such a change only in the first row. Empty where nothing is
    /// needed.
    std::wstring_view seeSchemaChanges = {};
    /// Whether a column's values are sure to fit its declared type and length.
    bool enforcesColumnTypes = true;
    /// Whether the driver reads a value whole from any row of a fetch of many rows (SQLSetPos, then SQLGetData), where
    /// the value has outgrown its bound buffer. Elsewhere a result with a long column is fetched a row at a time.
    bool readsLongValuesInBlocks = false;
    /// Whether a data store is what ODBC calls a catalog rather than a schema.
    bool storesAreCatalogs = false;
    /// Whether the driver may be asked for a table's best row id.
    bool hasBestRowId = true;
    /// Names the schema that unqualified table names belong to; empty when an unnamed owner means every schema.
    std::wstring_view currentSchema = {};
    /// Lists the data stores, even empty ones; empty when the driver's catalogue is to be asked.
    std::wstring_view listStores = {};
    /// Lists the schemas that hold tables or views, as the driver's list of every table would name them, without
    /// sending that list; empty when the driver's catalogue is to be asked.
    std::wstring_view listSchemasWithTables = {};
    /// The tables whose names begin with this are the database's own; may be empty.
    std::wstring_view systemTablePrefix = {};
    /// For drivers that misreport them, a table's columns in order: the name, the declared type, and 1 for not null.
    std::wstring_view listDeclaredColumns = {};
    /// Where a column holds values of any type: how many of the first rows of a table (2) hold a blob in a column (1).
    std::wstring_view countBlobs = {};
    /// For drivers that are slow or lose its order, the primary key's columns of a table (1) in a data store (2).
    std::wstring_view listPrimaryKey = {};

    // Data stores

    /// Both are empty where there is no such thing.
    std::wstring_view createStore = L"create database %ls";
    std::wstring_view dropStore = L"drop database %ls";
    /// Makes no data store the current one; may be empty.
    std::wstring_view leaveStore = L"use master";
    /// Where the current data store is one of a list: the queries that read the list and put it back.
    std::wstring_view readSearchPath = {};
    std::wstring_view restoreSearchPath = {};
    bool storeNamesIgnoreCase = true;
    /// How a view names a table of another data store.
    std::wstring_view objectOfStore = L"%ls.dbo.%ls";

    // Tables

    std::wstring_view binaryType = L"IMAGE";
    std::wstring_view dateType = L"DATETIME";
    std::wstring_view decimalType = L"DECIMAL";
    std::wstring_view doubleType = L"FLOAT";
    std::wstring_view booleanType = L"TINYINT";
    std::wstring_view byteType = L"TINYINT";
    /// What follows the type of a column whose values are generated.
    std::wstring_view identityClause = L" IDENTITY (1,1) ";
    /// Where such a column must be the primary key: its type, and what follows its name in the key.
    std::wstring_view identityType = {};
    std::wstring_view identityKey = {};
    /// Takes the table and the index.
    std::wstring_view dropIndex = L"drop index dbo.%1$ls.%2$ls";
    /// Whether a column can be dropped although a key has it together with others; the key then goes too.
    bool dropsCompositeKeys = false;
    /// In bytes.
    int longestName = 64;

    // The metaschema's queries

    std::wstring_view ifNull = L"isnull";
    std::wstring_view currentDate = L"getdate()";
    /// Ends a query of which only the first row is wanted, where the driver would otherwise fetch them all.
    std::wstring_view firstRowOnly = {};

    // Feature queries

    /// Follows a table whose rows are read for update; may be empty.
    std::wstring_view tableLockHint = L" with (UPDLOCK) ";
    /// Takes 0 or 1.
    std::wstring_view booleanLiteral = L"%d";
    /// Whether a boolean parameter must be the text "0" or "1" rather than that number.
    bool bindsBooleanAsText = false;
    /// Joins texts where there is no function Concat; else empty.
    std::wstring_view concatOperator = {};
    /// The most texts that one concatenation may join, where the database limits them: a longer one is written as a
    /// concatenation of concatenations. 0 where there is no such limit.
    int longestConcat = 0;
    /// Where dates are text, in which midnight can be spelled two ways: the function that makes them comparable.
    std::wstring_view comparableDate = {};
    /// Where the driver rounds doubles: selects a column so that a double comes as text with all its digits, and any
    /// other value as it is; else empty.
    std::wstring_view exactDouble = {};

    // Edits

    /// Where any column can hold any kind of value: selects it as a literal, which shows its kind and all its digits.
    std::wstring_view valueAsLiteral = {};
    /// Makes an INSERT (1) return the value that the database generates for a column (2, as it stands in SQL); empty
    /// where the database cannot, and the value is asked for afterwards.
    std::wstring_view insertReturning = {};
    /// Selects a date and time with its time zone, where the driver would drop that.
    std::wstring_view exactDate = L"%ls";
    /// False where an UPDATE counts only the rows whose values have changed.
    bool updateCountsMatchedRows = true;
    /// The most rows, parameters and bytes of bound values that one INSERT of many rows (VALUES (…), (…)) may have:
    /// a batch is written in as many of them as it fills. One row where the database takes one row at a time.
    int batchMostRows = 1000;
    int batchMostParameters = 2000;
    int batchMostBytes = 4 << 20;

    static const SqlDialect& Default();
    static const SqlDialect& SqlServer();
    static const SqlDialect& Oracle();
    /// From version 3.35 on; before then, OlderSQLite.
    static const SqlDialect& SQLite();
    static const SqlDialect& OlderSQLite();
    static const SqlDialect& PostgreSQL();
    /// From version 10.5 on. MySQL, and MariaDB before then, have MySql.
    static const SqlDialect& MariaDB();
    static const SqlDialect& MySql();
    /// Debian's mdbtools driver, which reads Access files.
    static const SqlDialect& MdbTools();
};
