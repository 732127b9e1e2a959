#pragma once

#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpGeometricPropertyDefinition.h"

/// A class whose objects are features. One of its geometric properties, own or inherited, gives their shape.
class KytSmLpFeatureClass : public KytSmLpClassDefinition {
public:
    KytClassType GetClassType() const override { return KytClassType::FeatureClass; }

    /// Finalises; null when the class names none.
    const KytSmLpGeometricPropertyDefinition* PeekGeometryProperty() const;

    /// Also records that a table which the class created is tied to the metaschema's table of classes.
    void Commit(bool fromParent) override;

protected:
    KytSmLpFeatureClass(KytSmPhClassReader& row, KytSmLpSchema& schema);
    KytSmLpFeatureClass(const KytClassDefinition& host, KytSmLpSchema& schema) : KytSmLpClassDefinition(host, schema) {}

    void PostUpdate(const KytClassDefinition& host) override;
    void PostFinalize() override;
    ZolObjectP<KytSmPhClassWriter> GetPhysicalAddWriter() const override;
    ZolObjectP<KytSmPhClassWriter> GetPhysicalModifyWriter() const override;
    void XmlSerializeSubElements(std::ostream& out) const override;

private:
    /// False for an old metaschema that cannot record which property is the geometry.
    bool HasGeometryPropertyColumn() const;
    ZolObjectP<KytSmPhClassWriter> WithGeometryProperty(ZolObjectP<KytSmPhClassWriter> writer) const;
    std::vector<KytSmLpGeometricPropertyDefinition*> ListGeometricProperties() const;
    void SelectDefaultGeometry();
    void SelectGeometryByName();
    void CheckSingleGeometry();
    void CheckAgainstAncestors();

    ZolStringP m_geometryName;
    KytSmLpGeometricPropertyDefinition* m_geometry = nullptr;
};
