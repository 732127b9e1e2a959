#include "dbaccess/SqlDialect.h"

// Each row names only what it spells differently from the default row.

const SqlDialect& SqlDialect::Default()
{
    static constexpr SqlDialect row;
    return row;
}

const SqlDialect& SqlDialect::SqlServer()
{
    static constexpr SqlDialect row{
        .setCurrentSchema = L"USE %ls",
    };
    return row;
}

const SqlDialect& SqlDialect::Oracle()
{
    static constexpr SqlDialect row{
        .setCurrentSchema = L"alter session set current_schema = %ls",
    };
    return row;
}

const SqlDialect& SqlDialect::SQLite()
{
    static constexpr SqlDialect row{
        .keyword = L"SQLite",
        .lastIdentityOfTable = L"select last_insert_rowid()",
        .lastIdentity = L"select last_insert_rowid()",
        // There are no row locks, but any write locks the whole database.
        .lockSchemas = L"update f_schemainfo set schemaname = schemaname where 0 = 1",
        .enforcesColumnTypes = false,
        .systemTablePrefix = L"sqlite_",
    };
    return row;
}

const SqlDialect& SqlDialect::PostgreSQL()
{
    static constexpr SqlDialect row{
        .keyword = L"PostgreSQL",
        // A server can be set to read a backslash in a literal as an escape, which would defeat quote doubling.
        .sessionSetup = L"set standard_conforming_strings = on",
        .setCurrentSchema = L"set search_path to %ls",
        .lastIdentityOfTable = L"select lastval()",
        .lastIdentity = L"select lastval()",
        .lockSchemas = L"select schemaname from f_schemainfo for update",
        .currentSchema = L"select current_schema()",
        .listStores =
            L"select nspname from pg_namespace where nspname !~ '^pg_' and nspname <> 'information_schema' order by 1",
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
        .storesAreCatalogs = true,
        .currentSchema = L"select database()",
        .listStores = L"select schema_name from information_schema.schemata where schema_name not in "
                      L"('information_schema', 'mysql', 'performance_schema', 'sys') order by 1",
    };
    return row;
}
