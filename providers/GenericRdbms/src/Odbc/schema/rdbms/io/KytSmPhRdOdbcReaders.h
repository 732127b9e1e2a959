#pragma once

// The readers of an ODBC data source's catalogue. Each takes in its whole list when it is made, so any number of them
// can be open at once. A catalogue call that fails raises a KytSchemaException.

#include "dbaccess/rdbms/RdbmsTypes.h"
#include "schema/io/catalogue/KytSmPhRdColumnReader.h"
#include "schema/io/catalogue/KytSmPhRdConstraintReader.h"
#include "schema/io/catalogue/KytSmPhRdDbObjectReader.h"
#include "schema/io/catalogue/KytSmPhRdFkeyReader.h"
#include "schema/io/catalogue/KytSmPhRdIndexReader.h"
#include "schema/io/catalogue/KytSmPhRdOwnerReader.h"
#include "schema/io/catalogue/KytSmPhRdPkeyReader.h"
#include "schema/io/catalogue/KytSmPhRdSchemaReader.h"

#include <vector>

class KytSmPhDatabase;
class KytSmPhDbObject;
class KytSmPhOwner;

/// Makes a catalogue reader deliver one row for each entry of a list.
template <class Reader, class Entry>
class KytSmPhRdOdbcListReader : public Reader {
public:
    bool ReadNext() final
    {
        const bool found = m_read < m_entries.size();
        if (found)
            Fill(m_entries[m_read++]);
        return this->MoveTo(found);
    }

protected:
    template <class... Arguments>
    explicit KytSmPhRdOdbcListReader(std::vector<Entry> entries, Arguments&&... arguments)
        : Reader(std::forward<Arguments>(arguments)...), m_entries(std::move(entries))
    {
    }

private:
    virtual void Fill(const Entry& entry) = 0;

    std::vector<Entry> m_entries;
    std::size_t m_read = 0;
};

/// One feature schema for the owner, or for each owner when its name is empty.
class KytSmPhRdOdbcSchemaReader : public KytSmPhRdOdbcListReader<KytSmPhRdSchemaReader, ZolStringP> {
public:
    KytSmPhRdOdbcSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, const KytSmPhOwner& owner, bool dataStoreRow);

private:
    void Fill(const ZolStringP& ownerName) override;
};

class KytSmPhRdOdbcOwnerReader : public KytSmPhRdOdbcListReader<KytSmPhRdOwnerReader, ZolStringP> {
public:
    /// An empty name lists every data store.
    KytSmPhRdOdbcOwnerReader(KytSmPhDatabase& database, std::wstring_view ownerName);

    /// Looks into the data store; false also when that cannot be read.
    bool HasMetaSchema() const override;
    ZolStringP GetDescription() const override;

private:
    void Fill(const ZolStringP& ownerName) override;

    ZolObjectP<KytSmPhDatabase> m_database;
};

class KytSmPhRdOdbcDbObjectReader : public KytSmPhRdOdbcListReader<KytSmPhRdDbObjectReader, RdbmsObjectEntry> {
public:
    /// An empty name lists every table and view.
    KytSmPhRdOdbcDbObjectReader(const KytSmPhOwner& owner, std::wstring_view objectName);

    KytSmPhDbObjectType GetType() const override { return m_type; }

private:
    void Fill(const RdbmsObjectEntry& object) override;

    KytSmPhDbObjectType m_type = KytSmPhDbObjectType::Other;
};

class KytSmPhRdOdbcColumnReader : public KytSmPhRdOdbcListReader<KytSmPhRdColumnReader, RdbmsColumnEntry> {
public:
    KytSmPhRdOdbcColumnReader(KytSmPhMgr& manager, const KytSmPhDbObject& dbObject);

    KytSmPhColumnType GetType() const override;

    static KytSmPhColumnType LookupColumnType(std::string_view typeName, std::int32_t size, std::int32_t scale);

private:
    void Fill(const RdbmsColumnEntry& column) override;

    KytSmPhColumnType m_type{};
};

class KytSmPhRdOdbcPkeyReader : public KytSmPhRdOdbcListReader<KytSmPhRdPkeyReader, ZolStringP> {
public:
    KytSmPhRdOdbcPkeyReader(KytSmPhMgr& manager, const KytSmPhDbObject& table);

private:
    void Fill(const ZolStringP& columnName) override;
};

// Constraints, foreign keys and indexes are not read from the catalogue: these readers deliver no rows.
using KytSmPhRdOdbcConstraintReader = KytSmPhRdConstraintReader;
using KytSmPhRdOdbcFkeyReader = KytSmPhRdFkeyReader;
using KytSmPhRdOdbcIndexReader = KytSmPhRdIndexReader;
