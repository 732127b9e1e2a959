#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <map>
#include <optional>

class KytSmLpPropertyDefinition;
class KytSmPhMgr;
class KytSmPhSOWriter;

/// The rows of f_schemaoptions that belong to properties: what the provider must remember of a property and
/// f_attributedefinition has no column for. One statement reads those of all schemas, on first use.
class KytSmLpPropertyOptions {
public:
    using Options = std::map<ZolStringP, ZolStringP>;

    explicit KytSmLpPropertyOptions(KytSmPhMgr& physical) : m_physical(physical) {}

    /// The options as they were when the first were read.
    Options Read(const KytSmLpPropertyDefinition& property);
    /// Stores these in place of all that the property had.
    void Replace(const KytSmLpPropertyDefinition& property, const Options& options);

private:
    using ByQualifiedName = std::map<ZolStringP, Options>;

    ByQualifiedName ReadAll() const;

    KytSmPhMgr& m_physical;
    std::optional<ByQualifiedName> m_stored;
    ZolObjectP<KytSmPhSOWriter> m_writer;
};
