#pragma once

#include "schema/physical/KytSmPhOwner.h"

#include <functional>

/// An owner that runs statements as the connection's current data store.
class KytSmPhGrdOwner : public KytSmPhOwner {
public:
    void ExecuteDDL(std::wstring_view statement);
    /// Runs the metaschema scripts in this owner, or that of the system data store.
    void CreateMetaSchema(const ZolStringCollection& keywords, bool system);

protected:
    using KytSmPhOwner::KytSmPhOwner;

private:
    /// Makes this owner current for the action, and the previous one again however that ends.
    void RunAsCurrent(const std::function<void()>& action);
    std::function<void()> PrepareReturn();
};
