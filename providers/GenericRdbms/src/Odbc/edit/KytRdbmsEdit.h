#pragma once

#include "api/commands/locking/KytLockReaders.h"
#include "api/filter/KytFilter.h"
#include "connection/KytRdbmsConnection.h"
#include "dbaccess/gdbi/NamedTransaction.h"
#include "edit/KytRdbmsPvcProcessor.h"

#include <optional>

/// One execution of an insert, update or delete on one class. Outside the application's transaction it is one of its
/// own, which is rolled back unless it is committed. Inside, it neither commits nor rolls back that transaction, but
/// once it is a part of it, its failure undoes the part alone.
class KytRdbmsEdit {
public:
    /// A write to one table.
    struct Write {
        KytRdbmsPvcOperation operation;
        /// False for the further writes that a long transaction turns one into.
        bool primary;
    };

    /// An insert may prepare its statements through statements that its command keeps; they must outlast the edit.
    KytRdbmsEdit(KytRdbmsConnection& connection, const KytIdentifier& className, std::string_view transactionName,
                 KytRdbmsKeptInserts* kept = nullptr);
    KytRdbmsEdit(const KytRdbmsEdit&) = delete;
    ~KytRdbmsEdit();

    /// Inside the application's transaction, makes the work from here on a part of it, which is undone unless it is
    /// committed, where the database has savepoints. The database undoes a failed statement by itself, so this is
    /// for work of more than one.
    void BeginPart();

    KytRdbmsConnection& GetConnection() const noexcept { return m_connection; }
    const KytSmLpClassDefinition& GetClass() const { return *m_class; }

    /// Locks what the filter selects. False when others hold locks on it; `conflicts` then lists them.
    bool LockSelectedFeatures(const KytFilter* filter, ZolObjectP<KytILockConflictReader>& conflicts) const;

    /// The writes that store the values, in order. They last as long as this object.
    std::vector<Write> Split(const KytPropertyValueCollection& values, bool forUpdate);
    /// Tells the long-transaction service, when the class is under one, that the write has been made.
    void NoteWritten(const Write& write) const;

    /// Raises when a statement has reached more rows than were selected. That harm must not be committed, so it
    /// rolls back the application's transaction too.
    void RequireOnlySelected(std::int64_t reached, std::int64_t selected) const;

    void Commit();

private:
    KytRdbmsConnection& m_connection;
    const KytIdentifier& m_className;
    std::string_view m_transactionName;
    ZolObjectP<const KytSmLpClassDefinition> m_class;
    ZolObjectP<KytRdbmsLtService> m_longTransactions;
    KytRdbmsPvcProcessor m_processor;
    std::optional<NamedTransaction> m_transaction;
    std::optional<NamedSavepoint> m_part;
};

/// The class name of an editing command; raises "Class is null" when it has none.
const KytIdentifier& RequireClassName(const KytIdentifier* className);

/// An insert's or update's property values, which start anew when another class is named.
class KytRdbmsClassValues {
public:
    ZolObjectP<KytPropertyValueCollection> GetFor(const KytIdentifier& className);
    /// Null unless they have been asked for since this class was named.
    const KytPropertyValueCollection* PeekFor(const KytIdentifier& className) const;

private:
    ZolStringP m_className;
    ZolObjectP<KytPropertyValueCollection> m_values;
};
