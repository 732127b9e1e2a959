#pragma once

// The long-transaction commands. They check names, which have 1 to 30 characters, and pass the rest to the
// connection's long-transaction service. Every failure is a KytCommandException, also that there is no service.

#include "api/commands/longtransaction/KytLongTransactionCommands.h"
#include "connection/KytRdbmsFeatureCommand.h"
#include "locking/KytRdbmsLongTransactionReaders.h"

class KytRdbmsCreateLongTransaction final : public KytRdbmsCommand<KytICreateLongTransaction> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    std::optional<ZolStringP> GetName() const override { return m_name; }
    /// Takes letters, digits and '_', but no reserved name.
    void SetName(std::optional<std::wstring_view> name) override;
    std::optional<ZolStringP> GetDescription() const override { return m_description; }
    /// Takes up to 255 characters.
    void SetDescription(std::optional<std::wstring_view> description) override;
    void Execute() override;

private:
    std::optional<ZolStringP> m_name;
    std::optional<ZolStringP> m_description;
};

class KytRdbmsActivateLongTransaction final : public KytRdbmsCommand<KytIActivateLongTransaction> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    std::optional<ZolStringP> GetName() const override { return m_name; }
    void SetName(std::optional<std::wstring_view> name) override;
    void Execute() override;

private:
    std::optional<ZolStringP> m_name;
};

class KytRdbmsDeactivateLongTransaction final : public KytRdbmsCommand<KytIDeactivateLongTransaction> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    void Execute() override;
};

/// The enumerator that Execute returns is emptied by the next Execute, by another name and with the command.
class KytRdbmsCommitLongTransaction final : public KytRdbmsFeatureCommand<KytICommitLongTransaction> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;
    ~KytRdbmsCommitLongTransaction() override { DropEnumerator(); }

    std::optional<ZolStringP> GetName() const override { return m_name; }
    void SetName(std::optional<std::wstring_view> name) override;
    ZolObjectP<KytILongTransactionConflictDirectiveEnumerator> Execute() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::move(m_lockConflicts); }

private:
    void DropEnumerator() noexcept;

    std::optional<ZolStringP> m_name;
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
    ZolObjectP<KytRdbmsLongTransactionConflictDirectiveEnumerator> m_enumerator;
};

class KytRdbmsRollbackLongTransaction final : public KytRdbmsFeatureCommand<KytIRollbackLongTransaction> {
public:
    using KytRdbmsFeatureCommand::KytRdbmsFeatureCommand;

    std::optional<ZolStringP> GetName() const override { return m_name; }
    void SetName(std::optional<std::wstring_view> name) override;
    void Execute() override;
    ZolObjectP<KytILockConflictReader> GetLockConflicts() override { return std::move(m_lockConflicts); }

private:
    std::optional<ZolStringP> m_name;
    ZolObjectP<KytILockConflictReader> m_lockConflicts;
};

class KytRdbmsGetLongTransactions final : public KytRdbmsCommand<KytIGetLongTransactions> {
public:
    using KytRdbmsCommand::KytRdbmsCommand;

    std::optional<ZolStringP> GetName() const override { return m_name; }
    void SetName(std::optional<std::wstring_view> name) override;
    ZolObjectP<KytILongTransactionReader> Execute() override;

private:
    std::optional<ZolStringP> m_name;
};
