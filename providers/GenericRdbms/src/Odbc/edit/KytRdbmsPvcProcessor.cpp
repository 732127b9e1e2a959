/*
 * Sorts property values into operations by the class whose table takes them. Splitter places the
 * values by the length of their names' scopes, shortest first; Place follows a scope from the root
 * class through object properties, and Enter opens an operation for a class when it is first
 * reached. The growing vector of operations is the shared state: Find looks a class up in it by
 * address, and its order is the order in which the caller receives the operations. Join values are
 * copied when an operation is opened, so the parent's identity values must have been placed by
 * then.
 */
#include "edit/KytRdbmsPvcProcessor.h"

#include "edit/EditMessages.h"
#include "edit/KytRdbmsPvcBind.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>

namespace {

using Class = KytSmLpClassDefinition;

class Splitter {
public:
    Splitter(const KytPropertyValueCollection& input, const Class& root, KytRdbmsPvcHandler& handler)
        : m_input(input), m_root(root), m_handler(handler)
    {
    }

    /// Shorter names go first, so that a table's values are there when those of its object properties need them.
    KytRdbmsPvcOperations Split() &&
    {
        // The first pass already measures every name, so `deepest` is final after it. With scopes
        // of 0, 2 and 1 parts, the passes place the first, the third and then the second value;
        // values of equal depth keep their input order.
        for (std::size_t depth = 0, deepest = 0; depth <= deepest; ++depth) {
            for (const auto& value : m_input) {
                const std::size_t own = value->PeekName().GetScope().size();
                deepest = std::max(deepest, own);
                if (own == depth && value->PeekValue())
                    Place(*value);
            }
        }
        return std::move(m_operations);
    }

private:
    void Place(const KytPropertyValue& value)
    {
        const KytIdentifier& identifier = value.PeekName();
        const auto& scope = identifier.GetScope();
        if (scope.empty()) {
            // A new entry goes into the operation, since handlers may change their collection and
            // the input is const.
            OperationOf(m_root).values->Add(KytPropertyValue::Create(value.GetName(), value.GetValue()));
            return;
        }

        const Class* reached = &m_root;
        // For Road.Owner.Id the scope is Road, Owner and the name is Id. If Road is an object
        // property and Owner an association, the walk enters Road's class and stops at Owner with
        // the name "Owner.Id", which stays with the class reached so far.
        ZolStringP name = identifier.GetName();
        for (auto part = scope.begin(); part != scope.end(); ++part) {
            const auto* property = reached->PeekProperties()->PeekItem(*part);
            if (property && property->GetPropertyType() == KytPropertyType::Association) {
                name = *part + L"." + (part + 1 == scope.end() ? name : part[1]);
                break;
            }
            // A part that names no property at all is no object property either.
            const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(property);
            if (!object)
                throw KytSchemaException::Create(Message(RdbmsMessage::ExpectedObjectProperty));
            reached = &Enter(*reached, *object);
        }
        // The operation is looked up after the walk, because Enter may grow the vector and move
        // its elements. In a shared operation the collection also holds the containing class's
        // values, so the object property's name is passed on to qualify the entry.
        const KytRdbmsPvcOperation& operation = OperationOf(*reached);
        operation.values->Add(
            KytPropertyValue::Create(KytRdbmsSchemaLookup::QualifyName(operation.name, name), value.GetValue()));
    }

    /// Makes sure that the class behind the property has an operation, and returns that class.
    const Class& Enter(const Class& parent, const KytSmLpObjectPropertyDefinition& property)
    {
        const KytSmLpPropertyMappingDefinition& mapping = ZolRequire(property.PeekMappingDefinition());
        const Class& target = ZolRequire(mapping.PeekTargetClass());
        // A class that was entered before keeps its operation, so its join values are not added a
        // second time.
        if (Find(target))
            return target;

        // Only the root can lack an operation here, since Enter gives one to each class below it.
        // A concrete mapping then takes the join values from the input itself, while a single
        // mapping has no collection to share and raises. The new element is built before the
        // vector grows, so `containing` is still valid when it is read.
        const KytRdbmsPvcOperation* containing = Find(parent);
        if (mapping.GetMappingType() == KytSmLpPropertyMappingType::Concrete)
            m_operations.push_back(
                {&target, JoinValues(mapping, parent, containing ? *containing->values : m_input), &m_handler});
        else if (mapping.GetMappingType() != KytSmLpPropertyMappingType::Single)
            throw KytSchemaException::Create(Message(RdbmsMessage::UnsupportedMappingType));
        else if (containing)
            m_operations.push_back({&target, containing->values, &m_handler, property.GetName()});
        else
            throw KytSchemaException::Create(Message(RdbmsMessage::InternalError));
        return target;
    }

    /// The parent's identity values under the names of the columns that refer to them.
    static ZolObjectP<KytPropertyValueCollection> JoinValues(const KytSmLpPropertyMappingDefinition& mapping,
                                                             const Class& parent,
                                                             const KytPropertyValueCollection& parentValues)
    {
        // Source and target columns are paired by position. If the parent's identity column ID is
        // source column 0, target column 0 is PARENT_ID and the identity value is 7, the result
        // holds PARENT_ID = 7. An identity property without a value, or whose column is not a
        // source column, is left out without raising.
        auto joined = KytPropertyValueCollection::Create();
        for (const auto& identity : *parent.PeekIdentityProperties()) {
            const KytPropertyValue* value = FindLastValue(parentValues, identity->GetName());
            if (const std::int32_t index = mapping.PeekSourceColumns()->IndexOf(identity->GetColumnName());
                value && index >= 0)
                joined->Add(KytPropertyValue::Create(mapping.PeekTargetColumns()->GetItem(index)->GetName(),
                                                     value->GetValue()));
        }
        return joined;
    }

    // The pointer leads into the vector and is good only until the next operation is added.
    KytRdbmsPvcOperation* Find(const Class& definition)
    {
        const auto found = std::ranges::find(m_operations, &definition, &KytRdbmsPvcOperation::definition);
        return found == m_operations.end() ? nullptr : &*found;
    }

    KytRdbmsPvcOperation& OperationOf(const Class& definition)
    {
        if (KytRdbmsPvcOperation* operation = Find(definition))
            return *operation;
        // No more entries than the input has can come to the root through Place, so that count is
        // reserved for it; other classes grow as needed.
        auto values = KytPropertyValueCollection::Create();
        if (&definition == &m_root)
            values->Reserve(m_input.GetCount());
        return m_operations.emplace_back(KytRdbmsPvcOperation{&definition, std::move(values), &m_handler});
    }

    const KytPropertyValueCollection& m_input;
    const Class& m_root;
    KytRdbmsPvcHandler& m_handler;
    KytRdbmsPvcOperations m_operations;
};

}  // namespace

KytRdbmsPvcOperations KytRdbmsPvcProcessor::Process(const KytPropertyValueCollection& values, const Class& definition,
                                                    bool forUpdate)
{
    // The two handlers have different types, so one is cast to the base to give the conditional a
    // common type.
    KytRdbmsPvcHandler& handler = forUpdate ? static_cast<KytRdbmsPvcHandler&>(m_updateHandler) : m_insertHandler;
    return Splitter(values, definition, handler).Split();
}
