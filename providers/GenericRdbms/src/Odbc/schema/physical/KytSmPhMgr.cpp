/*
 * Finds databases, owners and database objects by name, makes the readers and writers for
 * metaschema and catalogue, and holds what they share: options, configuration, cached writers and
 * an rb cache that may be absent. A lookup goes from database to owner to object, and unless told
 * not to retry, each step tries the name as given and then in the database's own case. Commit is
 * handed on to the databases found so far. Clear drops writers, databases and options but leaves
 * the configuration and the rb cache alone.
 */
#include "schema/physical/KytSmPhMgr.h"

#include "api/KytException.h"
#include "dbaccess/SqlText.h"
#include "schema/io/KytSmPhOptionsReader.h"
#include "schema/io/KytSmPhRdQueryReader.h"
#include "schema/io/catalogue/KytSmPhRdClassReader.h"
#include "schema/io/catalogue/KytSmPhRdPropertyReader.h"
#include "schema/io/catalogue/KytSmPhRdSchemaReader.h"
#include "schema/io/catalogue/KytSmPhRdSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhAssociationReader.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhDependencyWriter.h"
#include "schema/io/metaschema/KytSmPhPropertyWriter.h"
#include "schema/io/metaschema/KytSmPhSADWriter.h"
#include "schema/io/metaschema/KytSmPhSchemaReader.h"
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"
#include "schema/io/metaschema/KytSmPhSpatialContextWriter.h"
#include "schema/physical/KytSmPhMessages.h"

namespace {

// Makes the writer on the first call and hands out the same one, emptied, on each later call.
// Values set through an earlier pointer are therefore gone once the getter is called again, so a
// caller must finish with one row before asking for the next.
template <class Writer, class Create>
ZolObjectP<Writer> Cleared(ZolObjectP<Writer>& cached, Create create)
{
    if (!cached)
        cached = create();
    cached->Clear();
    return cached;
}

bool IsAsciiLetter(wchar_t character)
{
    // The range is tested first, so a letter such as é (0xE9) is turned down whatever IsLetter
    // says of it.
    return character < 0x80 && ZolStringUtility::IsLetter(character);
}

}  // namespace

ZolObjectP<KytSmPhDatabase> KytSmPhMgr::FindDatabase(std::wstring_view name, bool noRetry)
{
    if (const auto cached = m_databases->FindItem(name))
        return cached;
    // A database is cached only if its name is exactly the one asked for, so one that answers
    // under another spelling is not taken for a match here.
    if (const auto database = NewDatabase(name); database && database->GetName() == name) {
        m_databases->Add(database);
        return database;
    }
    const ZolStringP converted = GetDbCaseDatabaseName(name);
    // The retry ends by itself. If the database's case is upper case, "sales" is tried again as
    // "SALES", which converts to itself, so a second miss returns null.
    return noRetry || converted == name ? nullptr : FindDatabase(converted);
}

ZolObjectP<KytSmPhDatabase> KytSmPhMgr::GetDatabase(std::wstring_view name)
{
    if (const auto database = FindDatabase(name))
        return database;
    throw KytSchemaException::Create(Message(SmMessage::DatabaseNotFound, name));
}

ZolObjectP<KytSmPhOwner> KytSmPhMgr::FindOwner(std::wstring_view ownerName, std::wstring_view databaseName,
                                               bool noRetry)
{
    const auto database = FindDatabase(databaseName, noRetry);
    if (!database)
        return nullptr;
    // The default owner is meant only when both names are empty. With a database name given, an
    // empty owner name is looked up as it is.
    const bool isDefault = databaseName.empty() && ownerName.empty();
    const ZolStringP wanted = isDefault ? m_defaultOwnerName : ZolStringP(ownerName);
    auto owner = database->FindOwner(wanted);
    // The default name is tried in the database's case even under noRetry, since the caller did
    // not supply that name.
    if (!owner && (!noRetry || isDefault) && GetDbCaseOwnerName(wanted) != wanted)
        owner = database->FindOwner(GetDbCaseOwnerName(wanted));
    // The spelling that was found replaces the stored one, so the next default lookup can match at
    // the first try. This lookup thus changes the manager's state.
    if (owner && isDefault)
        m_defaultOwnerName = owner->GetName();
    return owner;
}

ZolObjectP<KytSmPhOwner> KytSmPhMgr::GetOwner(std::wstring_view ownerName, std::wstring_view databaseName, bool noRetry)
{
    const auto owner = FindOwner(ownerName, databaseName, noRetry);
    // The view is taken only after FindOwner, which may assign m_defaultOwnerName and so
    // invalidate a view taken earlier.
    const std::wstring_view wanted = ownerName.empty() ? m_defaultOwnerName.View() : ownerName;
    // Null is returned without an error only when no database, no owner and no default owner is
    // named. Any other miss throws, and the message shows the default name if that was the one
    // sought.
    if (!owner && !(wanted.empty() && databaseName.empty()))
        throw KytSchemaException::Create(
            Message(SmMessage::OwnerNotFound, databaseName, databaseName.empty() ? L"" : L".", wanted));
    return owner;
}

ZolObjectP<KytSmPhDbObject> KytSmPhMgr::FindDbObject(std::wstring_view name, std::wstring_view ownerName,
                                                     std::wstring_view databaseName, bool noRetry)
{
    const auto owner = FindOwner(ownerName, databaseName, noRetry);
    if (!owner)
        return nullptr;
    const auto object = owner->FindDbObject(name);
    // The second lookup is made only if conversion changes the name, since otherwise it would
    // repeat the first. With noRetry the first result stands, even when it is null.
    return object || noRetry || GetDbCaseDbObjectName(name) == name ? object
                                                                    : owner->FindDbObject(GetDbCaseDbObjectName(name));
}

std::int64_t KytSmPhMgr::FindSpatialContextId(std::wstring_view name)
{
    for (const auto contexts = CreateSpatialContextReader(); contexts->ReadNext();)
        if (contexts->GetScName() == name && contexts->GetScId() >= 0)
            return contexts->GetScId();
    return -1;
}

void KytSmPhMgr::Commit()
{
    // The loop runs over a snapshot, so a database added to m_databases during a commit does not
    // upset it.
    for (const auto& database : KytSmSnapshot(*m_databases))
        database->Commit();
}

void KytSmPhMgr::Clear()
{
    // The writers' rows point into the databases.
    m_writers = {};
    m_databases = KytSmPhDatabaseCollection::Create();
    m_options->Clear();
}

ZolObjectP<KytSmPhSchemaReader> KytSmPhMgr::CreateSchemaReader(KytSmPhOwner* owner)
{
    return ZolMake<KytSmPhSchemaReader>(owner ? *owner : *GetOwner());
}

ZolObjectP<KytSmPhClassReader> KytSmPhMgr::CreateClassReader(std::wstring_view schemaName)
{
    return ZolMake<KytSmPhClassReader>(schemaName, *this);
}

ZolObjectP<KytSmPhSpatialContextReader> KytSmPhMgr::CreateSpatialContextReader()
{
    return ZolMake<KytSmPhSpatialContextReader>(*this);
}

ZolObjectP<KytSmPhSpatialContextGroupReader> KytSmPhMgr::CreateSpatialContextGroupReader()
{
    return ZolMake<KytSmPhSpatialContextGroupReader>(*this);
}

ZolObjectP<KytSmPhSpatialContextGeomReader> KytSmPhMgr::CreateSpatialContextGeomReader()
{
    return ZolMake<KytSmPhSpatialContextGeomReader>(*this);
}

ZolObjectP<KytSmPhRdSpatialContextReader> KytSmPhMgr::CreateRdSpatialContextReader()
{
    return ZolMake<KytSmPhRdSpatialContextReader>(*this);
}

ZolObjectP<KytSmPhAssociationReader> KytSmPhMgr::CreateAssociationReader(std::wstring_view pkTable,
                                                                         std::wstring_view fkTable, bool both)
{
    return ZolMake<KytSmPhAssociationReader>(pkTable, fkTable, both, *this);
}

ZolObjectP<KytSmPhOptionsReader> KytSmPhMgr::CreateOptionsReader(std::wstring_view ownerName)
{
    return ZolMake<KytSmPhOptionsReader>(*this, ownerName);
}

ZolObjectP<KytSmPhReader> KytSmPhMgr::CreateRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, KytSmPhOwner& owner,
                                                           bool dataStoreRow)
{
    return ZolMake<KytSmPhRdSchemaReader>(std::move(rows), owner, dataStoreRow);
}

ZolObjectP<KytSmPhReader> KytSmPhMgr::CreateRdClassReader(ZolObjectP<KytSmPhRowCollection> rows,
                                                          std::wstring_view schemaName, bool classify,
                                                          std::wstring_view databaseName, std::wstring_view ownerName)
{
    return ZolMake<KytSmPhRdClassReader>(std::move(rows), schemaName, *this, classify, databaseName, ownerName);
}

ZolObjectP<KytSmPhReader> KytSmPhMgr::CreateRdPropertyReader(ZolObjectP<KytSmPhDbObject> object)
{
    return ZolMake<KytSmPhRdPropertyReader>(std::move(object), *this);
}

bool KytSmPhMgr::HasRows(std::wstring_view sql)
{
    // Fetching one row answers the question, so the rest of the result is not read and the values
    // selected do not matter. The reader is a temporary and is released before the method returns.
    return CreateQueryReader(ZolMake<KytSmPhRow>(*this, L"GetHasData"), sql)->ReadNext();
}

ZolObjectP<KytSmPhSchemaWriter> KytSmPhMgr::GetSchemaWriter()
{
    return Cleared(m_writers.schemas, [this] { return CreateSchemaWriter(); });
}

ZolObjectP<KytSmPhClassWriter> KytSmPhMgr::GetClassWriter()
{
    return Cleared(m_writers.classes, [this] { return CreateClassWriter(); });
}

ZolObjectP<KytSmPhPropertyWriter> KytSmPhMgr::GetPropertyWriter()
{
    return Cleared(m_writers.properties, [this] { return CreatePropertyWriter(); });
}

ZolObjectP<KytSmPhDependencyWriter> KytSmPhMgr::GetDependencyWriter()
{
    return Cleared(m_writers.dependencies, [this] { return CreateDependencyWriter(); });
}

ZolObjectP<KytSmPhSADWriter> KytSmPhMgr::GetSADWriter()
{
    return Cleared(m_writers.attributes, [this] { return CreateSADWriter(); });
}

ZolObjectP<KytSmPhSpatialContextWriter> KytSmPhMgr::GetSpatialContextWriter()
{
    return Cleared(m_writers.spatialContexts, [this] { return CreateSpatialContextWriter(); });
}

ZolObjectP<KytSmPhSpatialContextGroupWriter> KytSmPhMgr::GetSpatialContextGroupWriter()
{
    return Cleared(m_writers.groups, [this] { return CreateSpatialContextGroupWriter(); });
}

ZolObjectP<KytSmPhSpatialContextGeomWriter> KytSmPhMgr::GetSpatialContextGeomWriter()
{
    return Cleared(m_writers.geometries, [this] { return ZolMake<KytSmPhSpatialContextGeomWriter>(*this); });
}

ZolStringP KytSmPhMgr::FormatName(std::wstring_view name) const
{
    // Where the database has no quoted identifiers, the name goes into SQL unchanged.
    return SupportsQuotedIdentifiers() ? QuoteIdentifier(name) : ZolStringP(name);
}

ZolStringP KytSmPhMgr::CensorDbObjectName(std::wstring_view name) const
{
    // A name that does not begin with an ASCII letter gets an "A" in front, and an empty name
    // becomes "A".
    ZolStringP result = !name.empty() && IsAsciiLetter(name.front()) ? L"" : L"A";
    for (const wchar_t c : name)
        result += IsAsciiLetter(c) || ZolStringUtility::IsDigit(c) || c == L'$' || c == L'.' ? c : L'_';
    return result;
}

void KytSmPhMgr::CheckNameLength(std::wstring_view name, std::size_t limit, std::wstring_view elementKind,
                                 std::wstring_view item)
{
    // The limit counts UTF-8 bytes, not characters: "Straße" has 6 characters but 7 bytes and
    // fails a limit of 6. A name of exactly the limit passes.
    if (ZolStringP(name).ToUtf8().size() > limit)
        throw KytSchemaException::Create(Message(SmMessage::NameTooLong, elementKind, item, limit, name));
}

void KytSmPhMgr::SetConfiguration(std::wstring_view providerName, ZolObjectP<ZolIoStream> document,
                                  ZolObjectP<KytFeatureSchemaCollection> schemas,
                                  ZolObjectP<KytPhysicalSchemaMappingCollection> mappings)
{
    // The owner is looked up only when schemas or mappings are given; a document alone is accepted
    // without this test. The test comes before the assignment, so a refused call leaves the
    // previous configuration in place.
    if (const auto owner = schemas || mappings ? FindOwner() : nullptr;
        owner && owner->FindMetaschemaTable(L"f_schemainfo"))
        throw KytSchemaException::Create(Message(SmMessage::ConfigurationWithMetaSchema, owner->GetName()));
    m_configuration = {providerName, std::move(document), std::move(schemas), std::move(mappings)};
}

ZolStringP KytSmPhMgr::GetOption(std::wstring_view name) const
{
    const auto option = m_options->FindItem(name);
    // An option that was never set and one set to an empty value look the same to the caller.
    return option ? option->GetValue() : ZolStringP();
}

void KytSmPhMgr::SetOption(std::wstring_view name, std::wstring_view value)
{
    // An existing entry is changed in place, so each name set here stays in the dictionary once.
    if (const auto option = m_options->FindItem(name))
        option->SetValue(value);
    else
        m_options->Add(ZolDictionaryElement::Create(name, value));
}

void KytSmPhMgr::AddRbTable(std::wstring_view tableName, KytSchemaElementState state)
{
    // Without a cache the call is dropped, so objects can report their commits without asking
    // whether one is kept.
    if (m_rbCache)
        m_rbCache->AddTable(tableName, state);
}

void KytSmPhMgr::AddRbColumn(std::wstring_view tableName, std::wstring_view columnName, KytSchemaElementState state)
{
    if (m_rbCache)
        m_rbCache->AddColumn(tableName, columnName, state);
}

const KytSmPhRbTable* KytSmPhMgr::FindRbTable(std::wstring_view tableName) const
{
    // Null is also the answer when there is no cache, so it does not prove that the table was left
    // unchanged.
    return m_rbCache ? m_rbCache->FindTable(tableName) : nullptr;
}

const KytSmPhRbColumn* KytSmPhMgr::FindRbColumn(std::wstring_view tableName, std::wstring_view columnName) const
{
    return m_rbCache ? m_rbCache->FindColumn(tableName, columnName) : nullptr;
}

void KytSmPhMgr::ClearRbCache()
{
    // The cache is emptied but kept, so later commits go on being recorded in it.
    if (m_rbCache)
        m_rbCache->Clear();
}
