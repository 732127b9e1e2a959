#pragma once

#include "api/schema/KytClassDefinition.h"
#include "api/schema/KytSchemaElement.h"

/// A named set of classes.
class KytFeatureSchema : public KytSchemaElement {
public:
    static ZolObjectP<KytFeatureSchema> Create(std::wstring_view name, std::wstring_view description = {});

    /// To delete a stored class call its Delete: one that is removed from this list is merely not mentioned.
    ZolObjectP<KytClassCollection> GetClasses() const { return m_classes; }

private:
    KytFeatureSchema(std::wstring_view name, std::wstring_view description);

    std::wstring_view GetChildSeparator() const override { return L":"; }
    std::vector<ZolObjectP<KytSchemaElement>> GetChildren() const override;
    void RemoveDeletedChildren(ChangeMark mark) override;

    ZolObjectP<KytClassCollection> m_classes;
};
