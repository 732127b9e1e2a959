/*
 * Checks how schema elements track their state from a change to its acceptance, and who keeps whom
 * alive in a tree whose classes can refer to each other. A change marks the element and its
 * parents; AcceptChanges on the schema then settles the whole tree, or, given a mark, only what
 * changed before the mark. The HostSchema tests start from one accepted schema, so a state other
 * than Unchanged comes from the test itself. The later tests drop holders one by one and read a
 * property's parent to learn whether its class was freed.
 */
#include "api/KytException.h"
#include "api/schema/KytAssociationPropertyDefinition.h"
#include "api/schema/KytClass.h"
#include "api/schema/KytFeatureClass.h"
#include "api/schema/KytFeatureSchemaCollection.h"
#include "api/schema/KytObjectPropertyDefinition.h"
#include "support/Growth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using enum KytSchemaElementState;

/// A schema as a provider describes it: City:Road with an identity, a unique name and a geometry.
struct HostSchema : testing::Test {
    HostSchema()
    {
        schema->GetClasses()->Add(road);
        road->GetProperties()->Add(id);
        road->GetProperties()->Add(name);
        road->GetProperties()->Add(shape);
        road->GetIdentityProperties()->Add(id);
        road->SetGeometryProperty(shape);
        const auto unique = KytUniqueConstraint::Create();
        unique->GetProperties()->Add(name);
        road->GetUniqueConstraints()->Add(unique);
        // New elements count as Added until they are accepted, so this makes Unchanged the
        // starting state of each test.
        schema->AcceptChanges();
    }

    // The fixture holds every part separately, so a test can let go of the schema or the class and
    // still examine the properties.
    ZolObjectP<KytFeatureSchema> schema = KytFeatureSchema::Create(L"City");
    ZolObjectP<KytFeatureClass> road = KytFeatureClass::Create(L"Road");
    ZolObjectP<KytDataPropertyDefinition> id = KytDataPropertyDefinition::Create(L"Id");
    ZolObjectP<KytDataPropertyDefinition> name = KytDataPropertyDefinition::Create(L"Name");
    ZolObjectP<KytGeometricPropertyDefinition> shape = KytGeometricPropertyDefinition::Create(L"Shape");
};

TEST_F(HostSchema, AChangeReachesTheParentsButNotTheSiblings)
{
    // The changes run in this order on one schema: the attribute must be added before it is set
    // and removed, and the deletion comes last because accepting it detaches the shape.
    const std::function<void()> changes[]{
        [&] { name->SetLength(40); },
        [&] { name->GetAttributes()->Add(L"unit", L"none"); },
        [&] { name->GetAttributes()->SetAttributeValue(L"unit", L"some"); },
        [&] { name->GetAttributes()->Remove(L"unit"); },
        [&] { road->GetProperties()->Add(KytDataPropertyDefinition::Create(L"Lanes")); },
        [&] { road->GetIdentityProperties()->Add(name); },
        [&] { road->SetBaseClass(KytFeatureClass::Create(L"Way")); },
        [&] { shape->Delete(); },
    };
    for (const auto& change : changes) {
        // The pointer difference is the index of the change, which a failure then reports.
        SCOPED_TRACE(&change - changes);
        change();
        EXPECT_EQ(road->GetElementState(), Modified);
        EXPECT_EQ(schema->GetElementState(), Modified);
        EXPECT_EQ(id->GetElementState(), Unchanged);
        // Without this the next change would find its parents Modified already and prove nothing.
        schema->AcceptChanges();
    }
    // The length has been 40 since the first change, and setting an equal value is no change.
    name->SetLength(40);
    EXPECT_EQ(schema->GetElementState(), Unchanged);
}

TEST_F(HostSchema, AcceptingADeletionRemovesEveryMentionOfTheProperty)
{
    name->Delete();
    shape->Delete();
    // A deleted property stays in its collection until the deletion is accepted: three before, and
    // only the identity after.
    EXPECT_EQ(road->GetProperties()->GetCount(), 3);

    schema->AcceptChanges();
    EXPECT_EQ(road->GetProperties()->GetCount(), 1);
    // The name was the constraint's only property, so the constraint goes with it.
    EXPECT_TRUE(road->GetUniqueConstraints()->IsEmpty());
    EXPECT_FALSE(road->GetGeometryProperty());
    EXPECT_EQ(name->GetElementState(), Detached);
    EXPECT_FALSE(name->GetParent());
    EXPECT_EQ(schema->GetElementState(), Unchanged);
}

TEST_F(HostSchema, AcceptingUpToAMarkKeepsWhatChangedAfterIt)
{
    const auto way = KytClass::Create(L"Way");
    const auto path = KytClass::Create(L"Path");
    const auto lanes = KytDataPropertyDefinition::Create(L"Lanes");
    const auto county = KytFeatureSchema::Create(L"County");
    // Accepted first, so that the deletion below is the only change pending on this schema.
    county->AcceptChanges();
    id->SetDescription(L"before");
    shape->Delete();
    schema->GetClasses()->Add(way);
    schema->GetClasses()->Add(path);
    // Before the mark lie a description, a deletion and two added classes; after it lie changes to
    // old elements and to those two new classes.
    const auto mark = KytSchemaElement::MarkChanges();
    name->SetLength(40);
    road->GetProperties()->Add(lanes);
    way->SetDescription(L"after");
    path->Delete();
    county->Delete();

    // Twice, as when one transaction applies the schema twice and both are accepted at its commit.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        schema->AcceptChanges(mark);
        EXPECT_EQ(id->GetElementState(), Unchanged);
        EXPECT_EQ(shape->GetElementState(), Detached);
        EXPECT_FALSE(road->GetGeometryProperty());
        EXPECT_EQ(name->GetElementState(), Modified);
        EXPECT_EQ(lanes->GetElementState(), Added);
        EXPECT_EQ(road->GetElementState(), Modified);
        // Added before the mark and described after it: the addition is settled, which leaves
        // Modified and not Added.
        EXPECT_EQ(way->GetElementState(), Modified);
        // Its addition is settled but its deletion is not, so it still counts among the three
        // classes, with Road and Way.
        EXPECT_EQ(path->GetElementState(), Deleted);
        EXPECT_EQ(schema->GetClasses()->GetCount(), 3);
        EXPECT_EQ(schema->GetElementState(), Modified);
        county->AcceptChanges(mark);
        EXPECT_EQ(county->GetElementState(), Deleted);
    }
    // Without a mark everything pending is accepted, and a deleted schema becomes Detached
    // although no collection held it.
    county->AcceptChanges();
    EXPECT_EQ(county->GetElementState(), Detached);
    schema->AcceptChanges();
    EXPECT_EQ(schema->GetElementState(), Unchanged);
    EXPECT_EQ(lanes->GetElementState(), Unchanged);
    EXPECT_EQ(path->GetElementState(), Detached);
}

TEST_F(HostSchema, AClassMovedToAnotherSchemaIsNewThere)
{
    const auto county = KytFeatureSchema::Create(L"County");
    // A class belongs to one schema at a time. The refused call must leave it where it was, as the
    // qualified name shows.
    EXPECT_THROW(county->GetClasses()->Add(road), KytSchemaException);
    EXPECT_EQ(id->GetQualifiedName(), L"City:Road.Id");

    schema->GetClasses()->Remove(road.Peek());
    county->GetClasses()->Add(road);
    EXPECT_EQ(id->GetQualifiedName(), L"County:Road.Id");
    // The property was Unchanged in its old schema; the move makes the class's parts new as well,
    // not just the class.
    EXPECT_EQ(id->GetElementState(), Added);
}

TEST_F(HostSchema, PartsOutliveTheirOwners)
{
    // Collections held on their own do not keep their class alive, as the null parent below shows.
    const auto properties = road->GetProperties();
    const auto attributes = road->GetAttributes();
    schema = nullptr;
    // The class has lost its schema, so the name starts at the class.
    EXPECT_EQ(id->GetQualifiedName(), L"Road.Id");

    road = nullptr;
    EXPECT_FALSE(id->GetParent());
    // These calls expect no result: each changes a part whose owner is gone, and must not reach
    // for that owner.
    id->SetNullable(false);
    properties->Add(KytDataPropertyDefinition::Create(L"Lanes"));
    attributes->Add(L"source", L"survey");
}

TEST_F(HostSchema, ASubclassKeepsItsBaseClassAndListsItsProperties)
{
    const auto highway = KytFeatureClass::Create(L"Highway");
    // The subclass owns a reference to its base, so Road outlives both the schema and the
    // fixture's own holder.
    highway->SetBaseClass(road);
    schema = nullptr;
    road = nullptr;
    EXPECT_EQ(highway->GetBaseProperties()->GetItem(L"Id"), id);
}

TEST_F(HostSchema, ClassesThatReferToEachOtherAreFreed)
{
    {
        const auto sign = KytClass::Create(L"Sign");
        schema->GetClasses()->Add(sign);
        const auto signs = KytObjectPropertyDefinition::Create(L"Signs");
        road->GetProperties()->Add(signs);
        const auto standsAt = KytAssociationPropertyDefinition::Create(L"StandsAt");
        standsAt->SetAssociatedClass(road);
        sign->GetProperties()->Add(standsAt);
        // This closes a circle: Road holds Signs, which refers to Sign, whose StandsAt refers back
        // to Road. Counting references alone would never free it if every link owned its target.
        signs->SetClass(sign);
        const auto next = KytAssociationPropertyDefinition::Create(L"Next");
        next->SetAssociatedClass(road);
        road->GetProperties()->Add(next);
        sign->SetBaseClass(sign);

        EXPECT_EQ(signs->GetClass(), sign);
        EXPECT_EQ(standsAt->GetAssociatedClass(), road);
        EXPECT_EQ(next->GetAssociatedClass(), road);
        // Sign is its own base, yet the search for inherited properties ends and does not list
        // Sign's own StandsAt.
        EXPECT_TRUE(sign->GetBaseProperties()->IsEmpty());
    }
    schema = nullptr;
    road = nullptr;
    // The property's parent reads null only once Road has been freed, so this is the proof that
    // the circles were broken.
    EXPECT_FALSE(id->GetParent());
}

/// Classes C0, C1, ... of the schema, each derived from the one before: each is linked onto a chain that is whole.
ZolObjectP<KytClassDefinition> AddChain(KytFeatureSchema& schema, int length)
{
    // Starts null, so C0 gets no base class and a length of zero returns null.
    ZolObjectP<KytClassDefinition> deepest;
    for (int level = 0; level < length; ++level) {
        const auto next = KytClass::Create(L"C" + ZolStringP::FromNumber(level));
        next->SetBaseClass(deepest);
        schema.GetClasses()->Add(next);
        deepest = next;
    }
    return deepest;
}

TEST(ClassChain, ALongOneIsInheritedFromAndFreedEvenAsACircle)
{
    // Long enough that a lookup or release which nests one call per class would go 20,000 calls
    // deep.
    constexpr int kLength = 20'000;
    auto schema = KytFeatureSchema::Create(L"Deep");
    const auto id = KytDataPropertyDefinition::Create(L"Id");
    {
        const auto deepest = AddChain(*schema, kLength);
        const auto root = schema->GetClasses()->GetItem(L"C0");
        root->GetProperties()->Add(id);
        // The property reaches the root only after the chain was linked, and the far end still
        // inherits it.
        EXPECT_EQ(deepest->GetBaseProperties()->GetItem(L"Id"), id);

        // C0 now derives from C19999, so the walk up from any class comes back to it; the property
        // must still be listed once.
        root->SetBaseClass(deepest);
        EXPECT_EQ(root->GetBaseClass(), deepest);
        EXPECT_EQ(deepest->GetBaseProperties()->GetCount(), 1);
    }
    // The block above has released its own holders, so the schema's was the last from outside the
    // circle.
    schema = nullptr;
    EXPECT_FALSE(id->GetParent()) << "the classes were not freed";
}

// std::exit destroys the thread's own objects before the static ones. The statement runs in a
// child process, so a crash there shows as a wrong exit status.
TEST(ClassChain, ASubclassHeldByAStaticIsFreedAtExit)
{
    // The process ends as a program does whose global holds a subclass: its base class is freed by static
    // destruction, after everything of the thread's own has gone.
    EXPECT_EXIT(
        {
            {
                const auto passing = KytClass::Create(L"Passing");
                passing->SetBaseClass(KytClass::Create(L"Gone"));
            }
            static const ZolObjectP<KytClass> held = KytClass::Create(L"Held");
            held->SetBaseClass(KytClass::Create(L"Base"));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ClassChain, LinkingGrowsInStepWithTheChain)
{
    // Work in proportion to the length grows about 4 times over a fourfold length, and work with
    // its square about 16 times; 8 lies between them.
    EXPECT_LT(FourfoldGrowth([](int length) { AddChain(*KytFeatureSchema::Create(L"Deep"), length); }, 5'000), 8);
}

}  // namespace
