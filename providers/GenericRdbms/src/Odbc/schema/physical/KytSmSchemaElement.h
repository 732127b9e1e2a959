#pragma once

#include "api/KytTypes.h"
#include "schema/physical/KytSmCollection.h"
#include "schema/physical/KytSmError.h"

#include <iosfwd>

enum class KytSmFinalizeState { NotFinalized, Finalizing, Finalized };

/// The base of every named object of the schema manager. Its state says what a commit does with it. Problems are
/// recorded on it where they are found and raised together, through ChainErrors. The parent is borrowed.
class KytSmSchemaElement : public KytSmDisposable {
public:
    const ZolStringP& GetName() const noexcept { return m_name; }
    virtual ZolStringP GetQName() const { return m_name; }
    virtual const ZolStringP& GetDescription() const { return m_description; }
    void SetDescription(std::wstring_view description) { m_description = description; }
    /// Null when there is none.
    const KytSmSchemaElement* GetParent() const noexcept { return m_parent; }

    KytSchemaElementState GetElementState() const noexcept { return m_state; }
    virtual void SetElementState(KytSchemaElementState state) { m_state = state; }

    KytSmFinalizeState GetFinalizeState() const noexcept { return m_finalizeState; }
    void SetFinalizeState(KytSmFinalizeState state) const noexcept { m_finalizeState = state; }

    ZolObjectP<KytSmErrorCollection> GetErrors() const { return m_errors; }
    const KytSmErrorCollection* PeekErrors() const noexcept { return m_errors.Peek(); }
    /// Records a KytSchemaException with that message.
    void AddError(std::wstring_view message, KytSmErrorType type = KytSmErrorType::Other) const;
    /// Keeps the message's key.
    void AddError(const ZolMessageText& message, KytSmErrorType type = KytSmErrorType::Other) const;
    virtual void AddFinalizeLoopError() const;

    /// Chains the recorded errors onto `cause`, the last one outermost. Null when there is nothing to raise: an
    /// element that a commit leaves alone adds none.
    virtual ZolExceptionP ChainErrors(ZolExceptionP cause = nullptr) const;

    virtual void Commit(bool /*fromParent*/ = false) {}

    /// Writes the element for diagnosis; with `ref`, only enough to name it.
    virtual void XmlSerialize(std::ostream& out, bool ref) const;

protected:
    explicit KytSmSchemaElement(std::wstring_view name = {}, std::wstring_view description = {},
                                const KytSmSchemaElement* parent = nullptr)
        : m_name(name), m_description(description), m_parent(parent)
    {
    }

    /// A KytSchemaException with that message and cause.
    static ZolExceptionP Chain(const ZolMessageText& message, ZolExceptionP cause);

private:
    ZolStringP m_name;
    ZolStringP m_description;
    const KytSmSchemaElement* m_parent;
    KytSchemaElementState m_state = KytSchemaElementState::Unchanged;
    mutable KytSmFinalizeState m_finalizeState = KytSmFinalizeState::NotFinalized;
    ZolObjectP<KytSmErrorCollection> m_errors = ZolMake<KytSmErrorCollection>();
};
