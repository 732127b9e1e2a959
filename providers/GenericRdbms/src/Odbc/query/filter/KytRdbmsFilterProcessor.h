#pragma once

#include "dbaccess/rdbms/RdbmsTypes.h"
#include "query/KytRdbmsResultLayout.h"
#include "query/filter/KytRdbmsBaseFilterProcessor.h"
#include "query/filter/KytRdbmsSelectOptions.h"
#include "query/filter/KytRdbmsTableJoins.h"
#include "query/filter/ScopedValue.h"

#include <deque>
#include <span>
#include <string_view>
#include <vector>

class KytFunctionDefinition;
class KytRdbmsConnection;
class KytSmLpAssociationPropertyDefinition;
class KytSmLpClassDefinition;
class KytSmLpDataPropertyDefinition;
class KytSmLpObjectPropertyDefinition;
class KytSmPhColumn;
struct SqlDialect;

/// What a SELECT delivers: the properties asked for, or only what identifies each feature.
enum class KytRdbmsSelectMode { Ordinary = 0, Identity = 2 };

/// Who asks for a SELECT. Locking asks as Select.
enum class KytRdbmsCallType { Select = 0, Delete = 2, Update = 3 };

/// Turns a class and a filter into a SELECT statement. As a visitor it appends the SQL of each node to its text, and
/// notes the joins that the node's identifiers need. What SQL cannot say raises a KytFilterException.
///
/// A connection owns one, which borrows it and builds one statement at a time.
class KytRdbmsFilterProcessor : public KytRdbmsBaseFilterProcessor {
public:
    /// The filter and the options may be null.
    virtual ZolStringP FilterToSql(const KytFilter* filter, std::wstring_view className,
                                   KytRdbmsSelectMode mode = KytRdbmsSelectMode::Ordinary,
                                   KytRdbmsCallType callType = KytRdbmsCallType::Select,
                                   const KytRdbmsSelectOptions* options = nullptr, bool forUpdate = false);

    /// " FROM " with the tables and joins of the last statement.
    const ZolStringP& GetFromClause() const { return m_fromClause; }
    /// " WHERE " with the condition of the last statement; empty when it has none.
    const ZolStringP& GetWhereClause() const { return m_whereClause; }
    /// Where a reader finds its values in the result of the last statement.
    const KytRdbmsResultLayout& GetResultLayout() const { return m_layout; }
    /// The values of the last statement's parameters, in the order of its '?'s: those that its options give the
    /// parameters of the filter and expressions, and the numbers of its spatial conditions where it is reusable.
    const std::vector<RdbmsValue>& GetParameters() const { return m_parameters; }

    /// While aliasing is off, columns are qualified by the names of their tables.
    void SetTableAliasing(bool on) { m_joins.SetTableAliasing(on); }
    ZolStringP GetTableAlias(std::wstring_view table) const { return m_joins.GetTableAlias(table); }
    /// A column of the table as the last statement names it.
    ZolStringP QualifyColumn(std::wstring_view table, const ZolStringP& column) const
    {
        return m_joins.QualifyColumn(table, column);
    }

    /// A table that a dialect joins to a class's own.
    struct ExtraJoin {
        ZolStringP table;
        ZolStringP condition;
    };

    /// A dialect's own restriction of a class's rows: a delete asks for a condition, all others for a join.
    virtual ExtraJoin GetTableJoin(const KytSmLpClassDefinition&, KytRdbmsCallType) { return {}; }
    virtual ZolStringP GetTableCondition(const KytSmLpClassDefinition&) { return {}; }

    virtual bool IsAggregateFunction(std::wstring_view name) const = 0;

    void ProcessBinaryExpression(const KytBinaryExpression& expression) override;
    void ProcessUnaryExpression(const KytUnaryExpression& expression) override;
    void ProcessFunction(const KytFunction& function) override;
    void ProcessIdentifier(const KytIdentifier& identifier) override;
    void ProcessComputedIdentifier(const KytComputedIdentifier& identifier) override;
    void ProcessParameter(const KytParameter& parameter) override;
    void ProcessBooleanValue(const KytBooleanValue& value) override;
    void ProcessByteValue(const KytByteValue& value) override;
    void ProcessDateTimeValue(const KytDateTimeValue& value) override;
    void ProcessDecimalValue(const KytDecimalValue& value) override;
    void ProcessDoubleValue(const KytDoubleValue& value) override;
    void ProcessInt16Value(const KytInt16Value& value) override;
    void ProcessInt32Value(const KytInt32Value& value) override;
    void ProcessInt64Value(const KytInt64Value& value) override;
    void ProcessSingleValue(const KytSingleValue& value) override;
    void ProcessStringValue(const KytStringValue& value) override;
    void ProcessBLOBValue(const KytBLOBValue& value) override;
    void ProcessCLOBValue(const KytCLOBValue& value) override;
    void ProcessGeometryValue(const KytGeometryValue& value) override;

    void ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter) override;
    void ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter) override;
    void ProcessComparisonCondition(const KytComparisonCondition& condition) override;
    void ProcessInCondition(const KytInCondition& condition) override;
    void ProcessNullCondition(const KytNullCondition& condition) override;
    void ProcessSpatialCondition(const KytSpatialCondition& condition) override;
    void ProcessDistanceCondition(const KytDistanceCondition& condition) override;

protected:
    using Class = KytSmLpClassDefinition;

    explicit KytRdbmsFilterProcessor(KytRdbmsConnection& connection) : m_connection(connection) {}

    /// The locking texts: at the very end, and right after the main table and its alias.
    virtual void AppendForUpdate() { AppendString(L" FOR UPDATE"); }
    virtual void AppendTableLockHint(KytRdbmsSelectMode, bool /*forUpdate*/) {}
    /// The provider's own spelling of one of the functions in its capabilities, which alone reach the SQL.
    virtual void AppendFunctionName(const KytFunction& function);

    void AppendString(std::wstring_view text) { m_text += text; }
    const Class& GetCurrentClass() const { return *m_class; }
    /// Whether the condition being written has a NOT before it: every NOT of the SQL stands right before a
    /// condition, so above a condition the filter only ever ANDs and ORs.
    bool IsConditionNegated() const { return m_conditionNegated; }
    const SqlDialect& GetDialect() const;
    /// Where a spatial condition appends the values of its parameters; null while its numbers are to be literals, as
    /// they are where parameters would make the driver hold the whole result.
    std::vector<double>* PeekSpatialParameters();
    /// Empty when there is no such class.
    ZolObjectP<const Class> FindClass(std::wstring_view className) const;

private:
    using Texts = std::vector<ZolStringP>;
    using Identity = std::vector<const KytSmLpDataPropertyDefinition*>;

    // Statements (KytRdbmsSelectAssembly.cpp)
    ZolStringP BuildStatement(const KytFilter* filter, std::wstring_view className, KytRdbmsSelectMode mode,
                              KytRdbmsCallType callType, bool forUpdate);
    Identity GetClassIdentity(std::wstring_view className) const;
    Texts BuildSelectList(const Identity& identity, KytRdbmsSelectMode mode, const Texts& associated);
    void AddSelectedItems(Texts& items, const Identity& identity);
    void AddOrderingItems(Texts& items, const Identity& identity);
    Texts GetSelectItems(const KytIdentifier& identifier, bool outerJoins);
    ZolStringP GetEveryColumn(const Class& owner) const;
    ZolStringP GetSelectColumn(std::wstring_view table, const KytSmPhColumn& column) const;
    ZolStringP GetMainColumn(const KytSmLpDataPropertyDefinition& property) const;
    /// The qualified name of a class's table, which a statement looks up once for each class that it names.
    const ZolStringP& TableOf(const Class& definition) const;
    void AddAssociationSelects(Texts& items, const Class& holder, std::vector<const Class*> path,
                               const ZolStringP& scope = {});
    void BuildFromAndWhere(ZolStringP condition, KytRdbmsCallType callType, std::wstring_view lockHint);
    void AppendGroupBy();
    void AppendOrderBy();
    void AppendSortList(std::wstring_view keyword, const ZolObjectP<KytIdentifierCollection>& list,
                        std::wstring_view direction);
    void AppendCollectionOrder(std::wstring_view className);
    bool ContainsAggregateFunctions(const ZolObjectP<KytIdentifierCollection>& identifiers) const;

    // Identifiers (KytRdbmsIdentifierColumns.cpp)
    void AppendIdentifierColumn(const KytIdentifier& identifier, bool outerJoins);
    /// `selected` spells the columns for the select list, rather than for a condition or an ordering.
    Texts GetIdentifierColumns(const KytIdentifier& identifier, bool outerJoins, bool selected = false);
    const KytComputedIdentifier* FindComputed(const KytIdentifier& identifier) const;
    const Class& JoinScope(const Class& holder, std::wstring_view propertyName, bool outerJoins);
    const Class& JoinObject(const Class& holder, const KytSmLpObjectPropertyDefinition& property, bool outer);
    const Class& JoinAssociation(const Class& holder, const KytSmLpAssociationPropertyDefinition& property, bool outer);
    void AddUsedClass(const Class& definition);

    // Nodes
    /// What `append` appends, as a text of its own.
    template <class Append>
    ZolStringP Capture(const Append& append)
    {
        const ScopedValue fresh(m_text, {});
        append();
        return std::move(m_text);
    }
    void AppendOperand(const KytExpression* operand, bool asDate);
    void AppendInfix(const auto& node, std::wstring_view kind, std::span<const std::wstring_view> operators,
                     bool asDates = false);
    void AppendList(const auto& expressions, std::wstring_view separator, bool asDates = false);
    /// Visits an operand of a logical operator: a condition under an odd number of NOTs is written after one.
    void VisitCondition(const KytFilter* filter);
    struct WrittenCondition {
        ZolStringP text;
        /// How deeply its ANDs and ORs nest parentheses.
        int nesting;
        /// The values of the parameters in its text.
        std::vector<RdbmsValue> parameters;
    };
    /// Joins the operands of one operator and returns how deeply the result nests parentheses.
    int AppendRun(std::span<const WrittenCondition> operands, std::wstring_view keyword);
    void AppendLiteral(const auto& value, auto textOf);
    /// A concatenation of the texts, nested where the database limits how many one may join.
    void AppendConcatenation(const KytFunction& function, std::span<const ZolObjectP<KytExpression>> texts);
    /// Whether the operand is a date: a date literal, or a parameter whose value is one.
    bool IsDate(const ZolObjectP<KytExpression>& expression) const;
    /// The data property that an identifier names, found without joining anything; null for any other expression.
    const KytSmLpDataPropertyDefinition* FindDataProperty(const KytExpression* expression) const;
    /// Notes the parameter that is compared with a data property, and that property, when one operand is each.
    void NoteComparedParameter(const KytExpression* left, const KytExpression* right);
    /// Moves the numbers that spatial conditions have given since into the statement's parameters, where they stand
    /// before any parameter that is written after them.
    void TakeSpatialParameters();
    /// The function of the provider's capabilities that is called, which refuses a call with the wrong arguments.
    const KytFunctionDefinition& GetKnownFunction(const KytFunction& function) const;

    KytRdbmsConnection& m_connection;
    KytRdbmsTableJoins m_joins;

    // The statement being built.
    ZolObjectP<const Class> m_class;
    KytRdbmsSelectOptions m_options;
    std::vector<const Class*> m_usedClasses;
    /// The table names that TableOf has looked up for the statement, which holds their classes. A deque, so that a
    /// name that TableOf gave stays where it is while others are added.
    mutable std::deque<std::pair<const Class*, ZolStringP>> m_tableNames;
    ZolStringP m_text;
    ZolStringP m_fromClause;
    ZolStringP m_whereClause;
    KytRdbmsResultLayout m_layout;
    std::vector<RdbmsValue> m_parameters;
    std::vector<double> m_spatialParameters;
    /// A parameter that is compared with a property takes a value that the property's column takes.
    struct ComparedParameter {
        std::vector<const KytParameter*> parameters;
        const KytSmLpDataPropertyDefinition* property = nullptr;
    };
    ComparedParameter m_compared;
    bool m_inCalculation = false;
    /// Whether an odd number of NOTs stands over the logical operator or condition being written.
    bool m_negated = false;
    bool m_conditionNegated = false;
    /// Whether an OR needs parentheses where it is written: in an AND, and at the top, where an AND may join the
    /// condition to another.
    bool m_orNeedsParentheses = true;
    /// How deeply the logical operator just written nests parentheses; a condition leaves it as it was.
    int m_nesting = 0;
    /// Whether an identifier may name a computed identifier of the select list.
    bool m_computedNamesVisible = false;
};

/// Whether a plain select is to bring the associated object along: there is at most one, and only one way to it.
bool CanFollowAssociation(const KytSmLpClassDefinition& holder, const KytSmLpAssociationPropertyDefinition& property);
