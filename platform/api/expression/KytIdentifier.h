#pragma once

#include "api/expression/KytExpression.h"

#include <vector>

/// The name of a class or property, in the form "[schema:][scope.]...name". The scope leads through object and
/// association properties: in "Land:Parcel.Owner.Name" the schema is Land, the scope Parcel and Owner, the name Name.
class KytIdentifier : public KytExpression {
public:
    explicit KytIdentifier(std::wstring_view text) { SetText(text); }
    static ZolObjectP<KytIdentifier> Create(std::wstring_view text) { return ZolMake<KytIdentifier>(text); }

    /// All of it, as it was given.
    const ZolStringP& GetText() const { return m_text; }
    void SetText(ZolStringP text);
    /// Empty when there is none.
    const ZolStringP& GetSchemaName() const { return m_schemaName; }
    const std::vector<ZolStringP>& GetScope() const { return m_scope; }
    const ZolStringP& GetName() const { return m_name; }

    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessIdentifier(*this); }

private:
    ZolStringP m_text;
    ZolStringP m_schemaName;
    std::vector<ZolStringP> m_scope;
    ZolStringP m_name;
};

/// An expression under a name, which a select delivers like a property: "area / 100 AS ares".
class KytComputedIdentifier final : public KytIdentifier {
public:
    ~KytComputedIdentifier() override;

    KytComputedIdentifier(std::wstring_view name, ZolObjectP<KytExpression> expression);

    static ZolObjectP<KytComputedIdentifier> Create(std::wstring_view name, ZolObjectP<KytExpression> expression);
    /// Takes the text that KytExpression::Parse reads.
    static ZolObjectP<KytComputedIdentifier> Create(std::wstring_view name, std::wstring_view expression);

    ZolObjectP<KytExpression> GetExpression() const { return m_expression; }
    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessComputedIdentifier(*this); }

private:
    ZolObjectP<KytExpression> m_expression;
};

/// The identifiers to select, or to order or group by.
class KytIdentifierCollection final : public ZolCollection<KytIdentifier> {
public:
    ~KytIdentifierCollection() override;

    static ZolObjectP<KytIdentifierCollection> Create() { return ZolMake<KytIdentifierCollection>(); }

    using ZolCollection::Add;
    std::int32_t Add(std::wstring_view text) { return Add(KytIdentifier::Create(text)); }

    /// The first identifier with that text; empty when there is none.
    Item FindItem(std::wstring_view text) const;
};
