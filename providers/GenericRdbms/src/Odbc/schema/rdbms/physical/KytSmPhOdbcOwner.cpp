/*
 * Finds, creates, drops and switches between the data stores of an ODBC connection. The database
 * object makes the owners and caches those it finds; an existing owner then learns from a mark in
 * its f_options table whether it has the metaschema. Adding and deleting both go through
 * RunOnStore, which puts the quoted name into the dialect's statement. When a later step fails,
 * Add drops the store it made, and Delete returns to the store it had left.
 */
#include "schema/rdbms/physical/KytSmPhOdbcOwner.h"

#include "api/KytException.h"
#include "dbaccess/SqlText.h"
#include "schema/physical/KytSmNames.h"
#include "schema/rdbms/io/KytSmPhRdOdbcReaders.h"
#include "schema/rdbms/physical/KytSmPhGrdMessages.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"
#include "schema/rdbms/physical/KytSmPhOdbcDbObject.h"

ZolObjectP<KytSmPhOwner> KytSmPhOdbcDatabase::FindOwner(std::wstring_view name)
{
    // The cache is searched by the resolved name, so the empty name and the default owner's own
    // name lead to the same object.
    const ZolStringP wanted = name.empty() ? PeekManager().GetDefaultOwnerName() : ZolStringP(name);
    if (const auto cached = GetOwners()->FindItem(wanted))
        return cached;
    bool exists = name.empty();
    // For the empty name the reader is null, and testing exists first is what keeps the loop from
    // using it. For any other name the loop stops at the first row whose name is equal.
    for (const auto reader = exists ? nullptr : CreateOwnerReader(name); !exists && reader->ReadNext();)
        exists = reader->GetName() == name;
    // The false is no finding about the metaschema: for an owner that exists, GetHasMetaSchema
    // looks for the mark itself.
    return exists ? CacheOwner(NewOwner(wanted, false, KytSchemaElementState::Unchanged)) : nullptr;
}

void KytSmPhOdbcDatabase::SetCurrent()
{
    GdbiSession& session = KytSmPhGrdMgr::Of(PeekManager()).GetGdbiSession();
    // Some dialects have no statement for leaving a store. The call set's schema is cleared either
    // way, but only after the statement has succeeded.
    if (!session.GetDialect().leaveStore.empty())
        session.ExecuteNonQuery(session.GetDialect().leaveStore, true);
    session.GetCallSet().SetSchema({});
}

ZolObjectP<KytSmPhRdOwnerReader> KytSmPhOdbcDatabase::CreateOwnerReader(std::wstring_view ownerName)
{
    return ZolMake<KytSmPhRdOdbcOwnerReader>(*this, ownerName);
}

ZolObjectP<KytSmPhOwner> KytSmPhOdbcDatabase::NewOwner(std::wstring_view name, bool hasMetaSchema,
                                                       KytSchemaElementState state)
{
    return ZolMake<KytSmPhOdbcOwner>(name, hasMetaSchema, *this, state);
}

bool KytSmPhOdbcOwner::GetHasMetaSchema() const
{
    // A store that is not there yet has no table to look into, so the base class answers.
    if (!GetExists())
        return KytSmPhGrdOwner::GetHasMetaSchema();
    // The answer is kept, false included, so the database is asked at most once for each object
    // and a mark written later goes unnoticed. The cast is needed because CarriesMark is not
    // const.
    if (!m_marked)
        m_marked = const_cast<KytSmPhOdbcOwner&>(*this).CarriesMark();
    return *m_marked;
}

bool KytSmPhOdbcOwner::CarriesMark()
{
    // Each test guards the next: without the table, or without a text column called name, there is
    // no mark and no query is sent. Comparing a column of another type with the text could make
    // the database raise an error instead of finding no row.
    const auto options = FindMetaschemaTable(L"f_options");
    const auto name = options ? options->GetColumns()->FindItem(L"name") : nullptr;
    return name && name->GetType() == KytSmPhColumnType::String &&
           PeekManager().HasRows(ZolStringP::Format(L"select 1 from %ls where %ls = 'KYT_METASCHEMA'",
                                                    options->GetDbQName(), name->GetDbName()));
}

ZolStringP KytSmPhOdbcOwner::GetDefaultSchemaName() const
{
    return GetName().IsEmpty() ? ZolStringP(KytSmName::DefaultSchemaPrefix) : GetName();
}

void KytSmPhOdbcOwner::SetCurrent()
{
    try {
        // Callers of the schema layer get a schema exception in place of the database one; only
        // its message text is carried over.
        KytSmPhGrdMgr::Of(PeekManager()).GetGdbiSession().GetCallSet().SetSchema(GetName());
    } catch (const GdbiException& error) {
        throw KytSchemaException::Create(error.GetMessageText());
    }
}

ZolObjectP<KytSmPhRdDbObjectReader> KytSmPhOdbcOwner::CreateDbObjectReader(std::wstring_view objectName)
{
    return ZolMake<KytSmPhRdOdbcDbObjectReader>(*this, objectName);
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcOwner::CreateConstraintReader(std::wstring_view /*tableName*/,
                                                                   std::wstring_view /*constraintType*/)
{
    return ZolMake<KytSmPhRdOdbcConstraintReader>(PeekManager());
}

ZolObjectP<KytSmPhReader> KytSmPhOdbcOwner::CreateConstraintReader(std::wstring_view /*constraintName*/)
{
    return ZolMake<KytSmPhRdOdbcConstraintReader>(PeekManager());
}

ZolObjectP<KytSmPhTable> KytSmPhOdbcOwner::NewTable(std::wstring_view name, KytSchemaElementState state)
{
    return ZolMake<KytSmPhOdbcTable>(name, *this, state);
}

ZolObjectP<KytSmPhView> KytSmPhOdbcOwner::NewView(std::wstring_view name, KytSmPhView::Root root,
                                                  KytSchemaElementState state)
{
    return ZolMake<KytSmPhOdbcView>(name, std::move(root), *this, state);
}

bool KytSmPhOdbcOwner::Add()
{
    const SqlDialect& dialect = KytSmPhGrdMgr::Of(PeekManager()).GetDialect();
    // Checked before any statement runs, so a name that is too long leaves nothing to undo.
    KytSmPhMgr::CheckNameLength(GetName(), dialect.longestName, L"Data store", L"name");
    RunOnStore(dialect.createStore, false);
    try {
        // The store exists from here on, which is why only this part is inside the try block.
        if (GetHasMetaSchema())
            CreateMetaSchema(*GetScriptKeywords(), GetIsSystem());
    } catch (const ZolException&) {
        try {
            RunOnStore(dialect.dropStore, true);
        } catch (const ZolException&) {
            // The first failure is the one that explains.
        }
        // The inner handler has ended, so this raises the first failure again and not one from the
        // drop.
        throw;
    }
    return true;
}

bool KytSmPhOdbcOwner::Delete()
{
    KytSmPhGrdMgr& manager = KytSmPhGrdMgr::Of(PeekManager());
    // Databases commonly refuse to drop the store that a connection is using, so the default
    // owner's store is left before the drop. With an empty name there is no named store to leave.
    const bool inUse = manager.IsDefaultOwnerName(GetName()) && !GetName().IsEmpty();
    if (inUse)
        PeekDatabase().SetCurrent();
    try {
        RunOnStore(manager.GetDialect().dropStore, true);
    } catch (const ZolException&) {
        // The store stays, so the connection's unqualified names must go on meaning its tables.
        if (inUse)
            SetCurrent();
        throw;
    }
    return true;
}

void KytSmPhOdbcOwner::RunOnStore(std::wstring_view format, bool direct)
{
    // An empty format means that the dialect has no such statement. Any other has one place for
    // the store's name, which is quoted here, so callers pass the format alone.
    if (format.empty())
        throw KytSchemaException::Create(Message(SmMessage::StoresUnsupported, GetName()));
    KytSmPhGrdMgr::Of(PeekManager())
        .GetGdbiSession()
        .ExecuteNonQuery(ZolStringP::Format(format, QuoteIdentifier(GetName())), direct);
}

ZolObjectP<ZolStringCollection> KytSmPhOdbcOwner::GetScriptKeywords() const
{
    // The dialect's keyword is always the first entry. With both modes at 1 the list is that
    // keyword, KytLt, KytLock; a mode with another value adds nothing.
    const auto keywords = ZolStringCollection::Create();
    keywords->Add(KytSmPhGrdMgr::Of(PeekManager()).GetDialect().keyword);
    if (GetLtMode() == 1)
        keywords->Add(L"KytLt");
    if (GetLckMode() == 1)
        keywords->Add(L"KytLock");
    return keywords;
}
