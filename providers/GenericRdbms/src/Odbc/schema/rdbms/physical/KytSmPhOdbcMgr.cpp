/*
 * Makes the readers, the database and the temporary object of an ODBC connection, and writes SQL
 * fragments as the connected database spells them. The null function, the current date, the
 * longest name and the query for the current schema all come from the dialect, so one class serves
 * databases that differ in them. The default owner's name is set on construction; when it is
 * empty, GetDefaultOwnerSchemaName can still ask the database.
 */
#include "schema/rdbms/physical/KytSmPhOdbcMgr.h"

#include "dbaccess/SqlText.h"
#include "schema/physical/KytSmNames.h"
#include "schema/rdbms/io/KytSmPhCfgGrdReaders.h"
#include "schema/rdbms/io/KytSmPhRdOdbcReaders.h"
#include "schema/rdbms/physical/KytSmPhOdbcDbObject.h"
#include "schema/rdbms/physical/KytSmPhOdbcOwner.h"
#include "schema/rdbms/physical/KytSmPhWordSet.h"

// Only the flag 'f' or 'F' turns the default geometry off; any other value leaves it on.
KytSmPhOdbcMgr::KytSmPhOdbcMgr(GdbiSession& session, std::wstring_view defaultOwnerName)
    : KytSmPhGrdMgr(session),
      m_generateDefaultGeometry(ZolStringUtility::ToLower(session.GetGenerateDefaultGeometryFlag()) != L'f')
{
    SetDefaultOwnerName(defaultOwnerName);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcMgr::CreateCfgSchemaReader(ZolObjectP<KytSmPhRowCollection> rows)
{
    return ZolMake<KytSmPhCfgGrdSchemaReader>(std::move(rows), *this);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcMgr::CreateCfgClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                               std::wstring_view schemaName)
{
    return ZolMake<KytSmPhCfgGrdClassReader>(rows, schemaName, *this);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcMgr::CreateCfgPropertyReader(std::wstring_view /*schemaName*/,
                                                                  std::wstring_view className,
                                                                  ZolObjectP<KytSmPhDbObject> object)
{
    return ZolMake<KytSmPhCfgGrdPropertyReader>(className, std::move(object), *this);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcMgr::CreateRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                               KytSmPhOwner& owner, bool dataStoreRow)
{
    return ZolMake<KytSmPhRdOdbcSchemaReader>(std::move(rows), owner, dataStoreRow);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcMgr::CreateRdClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                              std::wstring_view schemaName, bool classify,
                                                              std::wstring_view databaseName,
                                                              std::wstring_view ownerName)
{
    // An owner that the caller names is kept. With none, the schema "Land" is read with the owner
    // "Land", while the default schema leaves the owner empty.
    if (ownerName.empty() && schemaName != KytSmName::DefaultSchemaPrefix)
        ownerName = schemaName;
    return KytSmPhGrdMgr::CreateRdClassReader(std::move(rows), schemaName, classify, databaseName, ownerName);
}

ZolStringP KytSmPhOdbcMgr::GetDefaultOwnerSchemaName()
{
    // A configured connection does not look for an owner at all and gets the empty name, as does
    // an owner with a metaschema.
    const auto owner = IsConfigured() ? nullptr : FindOwner();
    if (!owner || owner->GetHasMetaSchema())
        return {};
    if (!owner->GetName().IsEmpty())
        return owner->GetName();
    // An owner without a name stands for the store the connection is in, so only the database can
    // tell what it is called. A dialect without such a query gives the empty name.
    const std::wstring_view currentSchema = GetDialect().currentSchema;
    if (currentSchema.empty())
        return {};
    const auto result = GetGdbiSession().ExecuteQuery(currentSchema);
    // No row, or a null in the column, also ends as the empty name; the null test must come before
    // the string is read.
    return result->ReadNext() && !result->GetColumnAt(1).IsNull() ? ZolStringP(result->GetStringAt(1)) : ZolStringP();
}

ZolObjectP<KytSmPhDbObject> KytSmPhOdbcMgr::CreateTempObject()
{
    return ZolMake<KytSmPhOdbcTempObject>(*this);
}

ZolObjectP<KytSmPhDatabase> KytSmPhOdbcMgr::NewDatabase(std::wstring_view name)
{
    return ZolMake<KytSmPhOdbcDatabase>(name, *this);
}

ZolStringP KytSmPhOdbcMgr::FormatSqlValue(std::wstring_view value, KytSmPhColumnType type) const
{
    // Empty text means null for strings too, so this method never writes ''. Strings and dates are
    // quoted; a value of another type, such as 5, is written as it comes and must already be valid
    // SQL.
    if (value.empty())
        return L"null";
    return type == KytSmPhColumnType::String || type == KytSmPhColumnType::Date ? QuoteLiteral(value)
                                                                                : ZolStringP(value);
}

ZolStringP KytSmPhOdbcMgr::FormatDefaultedField(std::wstring_view fieldName, std::wstring_view column,
                                                std::wstring_view defaultValue, KytSmPhColumnType type) const
{
    // With the function ifnull, the column c, the numeric default 0 and the field f this gives
    // "ifnull(c,0) f". An empty default becomes the word null.
    return ZolStringP::Format(L"%ls(%ls,%ls) %ls", GetDialect().ifNull, column, FormatSqlValue(defaultValue, type),
                              fieldName);
}

ZolStringP KytSmPhOdbcMgr::GetCurrentDateSql() const
{
    return GetDialect().currentDate;
}

std::int32_t KytSmPhOdbcMgr::GetDbNameMaxLen() const
{
    return GetDialect().longestName;
}

bool KytSmPhOdbcMgr::IsReservedDbObjectName(std::wstring_view name) const
{
    // The set is built once, on the first call. Contains lowers only the name it is given, so
    // "DateTime" is found but a word added here in capitals would not be. The blank at the end of
    // the first literal keeps "float" and "smallint" apart.
    static const KytSmPhWordSet kTypeWords(L"bigint binary image datetime double numeric decimal int bit real float "
                                           L"smallint text time timestamp tinyint varbinary");
    return kTypeWords.Contains(name) || KytSmPhGrdMgr::IsReservedDbObjectName(name);
}

void KytSmPhOdbcMgr::SetConfiguration(std::wstring_view providerName, ZolObjectP<ZolIoStream> document,
                                      ZolObjectP<KytFeatureSchemaCollection> schemas,
                                      ZolObjectP<KytPhysicalSchemaMappingCollection> mappings)
{
    // The four parts are replaced together, so none of them stays behind from an earlier
    // configuration.
    m_configuration = {providerName, std::move(document), std::move(schemas), std::move(mappings)};
}
