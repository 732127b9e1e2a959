#pragma once

#include "common/ZolObjectP.h"
#include "common/ZolStringP.h"

#include <map>

class KytSmLpPropertyDefinition;
class KytSmPhMgr;
class KytSmPhSOWriter;

/// The rows of f_schemaoptions that belong to properties: what the provider must remember of a property and
/// f_attributedefinition has no column for. One statement reads those of a schema, when its classes are read: any
/// earlier, and it would miss the properties that another process adds in between.
class KytSmLpPropertyOptions {
public:
    using Options = std::map<ZolStringP, ZolStringP>;

    explicit KytSmLpPropertyOptions(KytSmPhMgr& physical) : m_physical(physical) {}

    /// The options as they were when the first of its schema were read.
    Options Read(const KytSmLpPropertyDefinition& property);
    /// Stores these in place of all that the property had.
    void Replace(const KytSmLpPropertyDefinition& property, const Options& options);

private:
    using ByQualifiedName = std::map<ZolStringP, Options>;

    ByQualifiedName ReadSchema(std::wstring_view schemaName) const;

    KytSmPhMgr& m_physical;
    std::map<ZolStringP, ByQualifiedName> m_bySchema;
    ZolObjectP<KytSmPhSOWriter> m_writer;
};
