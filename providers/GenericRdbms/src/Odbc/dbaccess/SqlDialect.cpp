#include "dbaccess/SqlDialect.h"

// Each row names only what it spells differently from the default row.

namespace {

/// A row for an older version, whose INSERT cannot yet return what it wrote.
SqlDialect WithoutInsertReturning(SqlDialect row)
{
    row.insertReturning = {};
    return row;
}

}  // namespace

const SqlDialect& SqlDialect::Default()
{
    static constexpr SqlDialect row;
    return row;
}

const SqlDialect& SqlDialect::SqlServer()
{
    static constexpr SqlDialect row{
        .setCurrentSchema = L"USE %ls",
        .setSavepoint = L"save transaction %ls",
        .rollBackToSavepoint = L"rollback transaction %ls",
    };
    return row;
}

const SqlDialect& SqlDialect::Oracle()
{
    static constexpr SqlDialect row{
        .setCurrentSchema = L"alter session set current_schema = %ls",
        .setSavepoint = L"savepoint %ls",
        .rollBackToSavepoint = L"rollback to savepoint %ls",
        // Its INSERT takes one row of values.
        .batchMostRows = 1,
    };
    return row;
}

const SqlDialect& SqlDialect::SQLite()
{
    static constexpr SqlDialect row{
        .keyword = L"SQLite",
        // The driver reads the file first here, where a file that is no database or that another program has locked
        // fails with the database's reason. Its catalogue would pass such a file off as an empty database.
        .sessionSetup = L"select count(*) from sqlite_master",
        .lastIdentityOfTable = L"select last_insert_rowid()",
        .lastIdentity = L"select last_insert_rowid()",
        // The driver has sent a plain BEGIN already. This takes the write lock, needs no table and changes no data.
        .reserveWriting = L"pragma incremental_vacuum(1)",
        .restartLostTransaction = L"begin",
        // There are no row locks, but any write locks the whole database.
        .lockSchemas = L"update f_schemainfo set schemaname = schemaname where 0 = 1",
        .setSavepoint = L"savepoint %ls",
        .rollBackToSavepoint = L"rollback to %ls",
        .releaseSavepoint = L"release %ls",
        .holdsResultsWithParameters = true,
        .seeSchemaChanges = L"select count(*) from sqlite_master where 0 = 1",
        .enforcesColumnTypes = false,
        .systemTablePrefix = L"sqlite_",
        .listDeclaredColumns =
            L"select name, type, \"notnull\" or pk from pragma_table_xinfo(%ls) where hidden <> 1 order by cid",
        // Looks at so many rows, and no more, so that describing a table costs the same however large it is.
        .countBlobs = L"select count(*) from (select %1$ls as v from %2$ls limit 1000) where typeof(v) = 'blob'",
        .listPrimaryKey = L"select name from pragma_table_info(%1$ls) where pk order by pk",
        .createStore = {},
        .dropStore = {},
        .leaveStore = {},
        .objectOfStore = L"%ls.%ls",
        .binaryType = L"BLOB",
        .decimalType = L"NUMERIC",
        .doubleType = L"DOUBLE",
        .booleanType = L"BOOLEAN",
        .identityClause = {},
        .identityType = L"INTEGER",
        .identityKey = L"autoincrement",
        .dropIndex = L"drop index %2$ls",
        .ifNull = L"coalesce",
        .currentDate = L"current_timestamp",
        .firstRowOnly = L" limit 1",
        .tableLockHint = {},
        .concatOperator = L" || ",
        // Each text that the operator joins nests the expression one deeper, and its depth is limited to 1,000.
        .longestConcat = 100,
        .comparableDate = L"julianday",
        // Numbers sort before texts, so NULL, a text or a blob is selected as it is. Of its printf's digits the 17th
        // is not always right.
        .exactDouble = L"case when %1$ls < '' then printf('%%!.18g', %1$ls) else %1$ls end",
        // Its quote() gives some doubles with 15 digits that do not read back as they were, as its parser misreads
        // them. An integer's quote() is its digits, which a cast to text gives at a fraction of the cost; every row
        // stays text, as the driver types an expression's column by its first row.
        .valueAsLiteral = L"case typeof(%1$ls) when 'integer' then cast(%1$ls as text) when 'real' then "
                          L"printf('%%!.18g', %1$ls) else nullif(quote(%1$ls), 'NULL') end",
        // Its driver takes a statement that begins with INSERT for one without a result.
        .insertReturning = L"with kyt_insert(x) as (select 1) %1$ls returning %2$ls",
        // A statement takes at most 32,766 parameters.
        .batchMostParameters = 30000,
    };
    return row;
}

const SqlDialect& SqlDialect::OlderSQLite()
{
    static const SqlDialect row = WithoutInsertReturning(SQLite());
    return row;
}

const SqlDialect& SqlDialect::PostgreSQL()
{
    static constexpr SqlDialect row{
        .keyword = L"PostgreSQL",
        // A server can be set to read a backslash in a literal as an escape, which would defeat quote doubling. The
        // driver takes the client encoding from the host's locale, where the text that it is given is always UTF-8;
        // the server then converts it to the database's encoding, and refuses what that cannot hold.
        .sessionSetup = L"set standard_conforming_strings = on; set client_encoding = 'UTF8'",
        .setCurrentSchema = L"set search_path to %ls",
        .checkStore = L"select has_schema_privilege(%ls, 'usage')",
        .lastIdentityOfTable = L"select lastval()",
        .lastIdentity = L"select lastval()",
        .lastIdentityOfColumn = L"select coalesce(currval(pg_get_serial_sequence(%ls, %ls)), lastval())",
        // A setting local to the transaction leaves nothing to commit, and ends with the transaction however it ends.
        .markTransaction = L"select set_config('kyt.transaction', 'open', true)",
        .transactionIsMarked = L"select 1 where current_setting('kyt.transaction', true) = 'open'",
        .lockSchemas = L"select schemaname from f_schemainfo for update",
        .setSavepoint = L"savepoint %ls",
        .rollBackToSavepoint = L"rollback to savepoint %ls",
        .releaseSavepoint = L"release savepoint %ls",
        .prefersDirectExecution = true,
        .readsLongValuesInBlocks = true,
        // Its driver offers only system columns, and undoes the open transaction when the question fails.
        .hasBestRowId = false,
        .currentSchema = L"select current_schema()",
        .listStores =
            L"select nspname from pg_namespace where nspname !~ '^pg_' and nspname <> 'information_schema' order by 1",
        // The kinds of relation that the driver lists as a table or a view: tables, partitioned tables, foreign
        // tables, views and materialised views.
        .listSchemasWithTables = L"select nspname from pg_namespace where nspname !~ '^pg_' and nspname <> "
                                 L"'information_schema' and exists (select 1 from pg_class where relnamespace = "
                                 L"pg_namespace.oid and relkind in ('r', 'p', 'f', 'v', 'm')) order by 1",
        // Subqueries, because planning the join that the driver sends takes many times longer than running it.
        .listPrimaryKey = L"select (select attname from pg_attribute where attrelid = conrelid and attnum = part) "
                          L"from pg_constraint, unnest(conkey) with ordinality as parts (part, place) "
                          L"where contype = 'p' and conrelid = (select oid from pg_class where relname = %1$ls and "
                          L"relnamespace = (select oid from pg_namespace where nspname = %2$ls)) order by place",
        .createStore = L"create schema %ls",
        .dropStore = L"drop schema %ls cascade",
        .leaveStore = {},
        .readSearchPath = L"select current_setting('search_path')",
        .restoreSearchPath = L"select set_config('search_path', %ls, false)",
        .storeNamesIgnoreCase = false,
        .objectOfStore = L"%ls.%ls",
        .binaryType = L"BYTEA",
        .dateType = L"TIMESTAMP",
        .doubleType = L"DOUBLE PRECISION",
        .booleanType = L"SMALLINT",
        .byteType = L"SMALLINT",
        .identityClause = L" GENERATED BY DEFAULT AS IDENTITY ",
        .dropIndex = L"drop index %2$ls",
        .dropsCompositeKeys = true,
        .longestName = 63,
        .ifNull = L"coalesce",
        .currentDate = L"current_timestamp",
        .firstRowOnly = L" limit 1",
        .tableLockHint = {},
        .booleanLiteral = L"'%d'",
        .bindsBooleanAsText = true,
        // A function takes at most 100 arguments.
        .longestConcat = 100,
        .insertReturning = L"%1$ls returning %2$ls",
        .exactDate = L"cast(%ls as text)",
        // The driver loses its connection to the server past about 8,190 parameters in one statement.
        .batchMostParameters = 4000,
    };
    return row;
}

const SqlDialect& SqlDialect::MariaDB()
{
    static constexpr SqlDialect row{
        .keyword = L"MariaDB",
        // Appended, because replacing the mode would turn strict mode off and values would be cut silently.
        .sessionSetup = L"set sql_mode = concat(@@sql_mode, ',ANSI_QUOTES,NO_BACKSLASH_ESCAPES')",
        .setCurrentSchema = L"use %ls",
        .lastIdentityOfTable = L"select last_insert_id()",
        .lastIdentity = L"select last_insert_id()",
        .lockSchemas = L"select schemaname from f_schemainfo for update",
        .rollsBackDdl = false,
        .setSavepoint = L"savepoint %ls",
        .rollBackToSavepoint = L"rollback to savepoint %ls",
        .releaseSavepoint = L"release savepoint %ls",
        .storesAreCatalogs = true,
        .currentSchema = L"select database()",
        .listStores = L"select schema_name from information_schema.schemata where schema_name not in "
                      L"('information_schema', 'mysql', 'performance_schema', 'sys') order by 1",
        .listPrimaryKey = L"select column_name from information_schema.statistics where table_name = %1$ls and "
                          L"table_schema = %2$ls and index_name = 'PRIMARY' order by seq_in_index",
        .leaveStore = L"use information_schema",
        .storeNamesIgnoreCase = false,
        .objectOfStore = L"%ls.%ls",
        .binaryType = L"LONGBLOB",
        // A plain DATETIME drops the fraction of a second without a word.
        .dateType = L"DATETIME(6)",
        .doubleType = L"DOUBLE",
        .byteType = L"TINYINT UNSIGNED",
        .identityClause = L" AUTO_INCREMENT ",
        .dropIndex = L"drop index %2$ls on %1$ls",
        .ifNull = L"coalesce",
        .currentDate = L"current_timestamp",
        .firstRowOnly = L" limit 1",
        .tableLockHint = {},
        .insertReturning = L"%1$ls returning %2$ls",
        .updateCountsMatchedRows = false,
        // A statement takes at most 65,535 parameters, and its values at most max_allowed_packet.
        .batchMostParameters = 30000,
    };
    return row;
}

const SqlDialect& SqlDialect::MySql()
{
    // MariaDB's row but for what MariaDB has added since.
    static const SqlDialect row = WithoutInsertReturning(MariaDB());
    return row;
}

const SqlDialect& SqlDialect::MdbTools()
{
    static constexpr SqlDialect row{
        .keyword = L"MDBTools",
        .qualifiesColumns = false,
        .unparsedStatement = L"Couldn't parse SQL",
        .parsedStatements = L"a SELECT of one table by its name alone, of * or of columns by their own names, whose "
                            L"WHERE compares columns with values, joined by AND, OR and NOT and grouped in "
                            L"parentheses; no arithmetic, function, IN, alias, join, ORDER BY, GROUP BY or parameter, "
                            L"nor any INSERT, UPDATE or DELETE",
        .fetchesBigIntegers = false,
        .fetchesRowArrays = false,
        .createStore = {},
        .dropStore = {},
        .leaveStore = {},
        .tableLockHint = {},
        .batchMostRows = 1,
    };
    return row;
}
