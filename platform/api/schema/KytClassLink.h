#pragma once

#include "api/schema/KytSchemaElement.h"

#include <unordered_map>

class KytClassDefinition;

/// How a class refers to its base class, and a property to the class of its values.
///
/// A link keeps its class alive, except that classes which refer to each other in a circle would then never be freed.
/// The link that closes a circle therefore only watches its class, and is empty once nothing else holds that. Hold
/// the schema to keep all its classes.
class KytClassLink {
public:
    ZolObjectP<KytClassDefinition> Get() const;
    void Set(const ZolObjectP<KytClassDefinition>& target);

    /// Loosens the links that close a circle among the classes that `start` keeps alive.
    static void BreakCircles(KytClassDefinition& start);

private:
    enum class Visit { Open, Done };
    using Visits = std::unordered_map<const KytClassDefinition*, Visit>;

    static void BreakCircles(KytClassDefinition& from, Visits& visits);

    KytSchemaElement::WeakElement m_target;
    ZolObjectP<KytClassDefinition> m_kept;
};
