#pragma once

#include "api/schema/KytSchemaElement.h"

class KytClassDefinition;

/// How a class refers to its base class, and a property to the class of its values.
///
/// A link keeps its class alive, except that classes which refer to each other in a circle would then never be freed.
/// The link that closes a circle therefore only watches its class, and is empty once nothing else holds that. Hold
/// the schema to keep all its classes.
class KytClassLink {
public:
    KytClassLink() = default;
    KytClassLink(const KytClassLink&) = delete;
    KytClassLink& operator=(const KytClassLink&) = delete;
    ~KytClassLink();

    ZolObjectP<KytClassDefinition> Get() const;
    void Set(const ZolObjectP<KytClassDefinition>& target);

    /// Loosens the links that close a circle among the classes that `start` keeps alive.
    static void BreakCircles(KytClassDefinition& start);

private:
    /// Every change of m_kept goes through here, so that each class knows how many links keep it.
    void Keep(KytClassDefinition* target);

    KytSchemaElement::WeakElement m_target;
    ZolObjectP<KytClassDefinition> m_kept;
};
