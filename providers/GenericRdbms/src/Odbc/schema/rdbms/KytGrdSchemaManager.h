#pragma once

#include "common/ZolStringP.h"
#include "schema/logical/KytSchemaManager.h"

class GdbiSession;

/// A schema manager over a relational database. Each change runs in a named transaction that first locks the rows of
/// f_schemainfo, so the database makes connections take turns, within a process and between processes. A change that
/// fails rolls back every transaction that is open on the connection, the caller's too.
class KytGrdSchemaManager : public KytSchemaManager {
protected:
    /// The session must outlive the manager.
    explicit KytGrdSchemaManager(GdbiSession& session) : m_session(session) {}

    GdbiSession& PeekSession() const { return m_session; }
    virtual ZolStringP GetSchemaLockStatement() const;

private:
    void RunInTransaction(std::string_view name, const std::function<void()>& change) override;
    bool CanRollBackDdl() const override;
    void WhenCommitted(std::function<void()> committed) override;
    /// Refuses a database without data stores that nobody has given a metaschema, whose table the lock reads.
    void RequireMetaSchema();

    GdbiSession& m_session;
};
