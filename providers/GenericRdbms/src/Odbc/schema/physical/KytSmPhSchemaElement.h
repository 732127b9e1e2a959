#pragma once

#include "schema/physical/KytSmSchemaElement.h"

class KytSmPhMgr;

/// An element of the physical schema. It borrows its manager, which outlives it.
class KytSmPhSchemaElement : public KytSmSchemaElement {
public:
    ZolObjectP<KytSmPhMgr> GetManager() const;
    /// Raises when there is none.
    KytSmPhMgr& PeekManager() const { return ZolRequire(m_manager); }

protected:
    /// Without a manager the element takes its parent's.
    KytSmPhSchemaElement(std::wstring_view name, std::wstring_view description, KytSmPhMgr* manager,
                         const KytSmPhSchemaElement* parent)
        : KytSmSchemaElement(name, description, parent), m_manager(manager || !parent ? manager : parent->m_manager)
    {
    }

private:
    KytSmPhMgr* m_manager;
};
