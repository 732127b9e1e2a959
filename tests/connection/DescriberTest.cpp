/*
 * Checks how the provider's logical classes become the schema that the describe command returns,
 * using links and constraints planted by hand. A test first changes the classes it gets from
 * Logical and then reads the outcome through Described. The first call to Described executes the
 * command and keeps its result, so everything must be planted before it.
 */
#include "api/schema/KytAssociationPropertyDefinition.h"
#include "api/schema/KytObjectPropertyDefinition.h"
#include "connection/KytRdbmsOdbcConnection.h"
#include "schema/logical/KytSchemaManager.h"
#include "support/LinkedClasses.h"
#include "support/ProviderTest.h"

#include <vector>

namespace {

// Read-only from construction and without link columns. The first test expects the description to
// leave it out.
class ReadOnlyAssociation final
    : public FakeLink<KytSmLpAssociationPropertyDefinition, KytAssociationPropertyDefinition> {
public:
    ReadOnlyAssociation(const KytSmLpClassDefinition& owner, std::wstring_view name) : FakeLink(owner, name)
    {
        SetReadOnly(true);
    }
};

/// What no ODBC catalogue reports, added by hand to the logical classes of ordinary tables.
class Describer : public testing::Test {
protected:
    // The tables declare no foreign keys, so the links between the classes are the ones that the
    // tests add.
    Describer()
    {
        database.Plain().Execute("create table house (id integer not null primary key, owner integer, size integer)");
        database.Plain().Execute("create table person (id integer not null primary key, home integer)");
        database.Plain().Execute("create table room (id integer not null primary key, house integer)");
        connection->SetConnectionString(ProviderString(database.ConnectionString()));
        connection->Open();
    }

    // Gives the connection's own class and not a copy, so additions to it reach the describe
    // command. The name must exist, as the result is dereferenced unchecked.
    const KytSmLpClassDefinition& Logical(std::wstring_view name)
    {
        return *connection->GetSchemaManager()->FindClass({}, name);
    }

    ZolObjectP<KytClassDefinition> Described(std::wstring_view name)
    {
        // Executing once means that repeated calls return the same objects, which lets the tests
        // compare classes and properties by identity.
        if (!m_schemas)
            m_schemas = connection->CreateCommand<KytIDescribeSchema>()->Execute();
        return m_schemas->GetItem(0)->GetClasses()->GetItem(name);
    }

    template <class Property = KytDataPropertyDefinition>
    ZolObjectP<Property> Described(std::wstring_view className, std::wstring_view name)
    {
        return ZolCast<Property>(Described(className)->GetProperties()->GetItem(name));
    }

    TestDatabase database{Dbms::SQLite};
    ZolObjectP<KytRdbmsOdbcConnection> connection = KytRdbmsOdbcConnection::Create();

private:
    ZolObjectP<KytFeatureSchemaCollection> m_schemas;
};

TEST_F(Describer, ClassesThatReferToEachOtherAreEachDescribedOnce)
{
    // The owner's column comes first in each pair: here house.owner points to person.id. The
    // returned pointer can be dropped because construction attaches the link to its owner.
    ZolMake<FakeAssociation>(Logical(L"house"), L"ownedBy", Logical(L"person"), LinkColumns{L"owner", L"id"});
    // Closes a circle from house to person and back, which a description that simply followed
    // every link would never finish.
    ZolMake<FakeAssociation>(Logical(L"person"), L"livesIn", Logical(L"house"), LinkColumns{L"home", L"id"});
    ZolMake<ReadOnlyAssociation>(Logical(L"room"), L"hidden");
    ZolMake<FakeObjectProperty>(Logical(L"house"), L"rooms", Logical(L"room"),
                                std::vector<LinkColumns>{{L"id", L"house"}});

    const auto ownedBy = Described<KytAssociationPropertyDefinition>(L"house", L"ownedBy");
    const auto livesIn = Described<KytAssociationPropertyDefinition>(L"person", L"livesIn");
    // The associated class has to be the very object found in the class collection, not a second
    // description of person.
    EXPECT_EQ(ownedBy->GetAssociatedClass(), Described(L"person"));
    EXPECT_EQ(livesIn->GetAssociatedClass(), Described(L"house"));
    // From the pair home and id, the identity property is the id of house, and the reverse
    // identity property is the home of person.
    EXPECT_EQ(livesIn->GetIdentityProperties()->GetItem(0), Described(L"house", L"id"));
    EXPECT_EQ(livesIn->GetReverseIdentityProperties()->GetItem(0), Described(L"person", L"home"));
    EXPECT_EQ(Described<KytObjectPropertyDefinition>(L"house", L"rooms")->GetClass(), Described(L"room"));
    EXPECT_FALSE(Described(L"room")->GetProperties()->Contains(L"hidden"));
}

TEST_F(Describer, AConstraintIsDescribedWhenARangeOrAListCanSayIt)
{
    const KytSmLpClassDefinition& house = Logical(L"house");
    // The Peek methods give const collections, so the cast is what allows a test to add to them.
    auto& checks = const_cast<KytSmLpCheckConstraintCollection&>(*house.PeekCheckConstraints());
    // Three cases: limits that a range can express, a remainder test that neither a range nor a
    // list can, and a check on a column that house lacks, which must not make the description
    // fail.
    checks.Add(ZolMake<KytSmLpCheckConstraint>(L"size", L"size", L"size > 0 and size <= 900"));
    checks.Add(ZolMake<KytSmLpCheckConstraint>(L"owner", L"owner", L"owner % 2 = 0"));
    checks.Add(ZolMake<KytSmLpCheckConstraint>(L"absent", L"absent", L"absent > 0"));
    const auto unique = ZolMake<KytSmLpUniqueConstraint>();
    unique->GetProperties()->Add(ZolCast<KytSmLpDataPropertyDefinition>(house.GetProperties()->GetItem(L"owner")));
    const_cast<KytSmLpUniqueConstraintCollection&>(*house.PeekUniqueConstraints()).Add(unique);

    EXPECT_EQ(Described(L"house", L"size")->GetValueConstraint()->GetConstraintType(),
              KytPropertyValueConstraintType::Range);
    EXPECT_FALSE(Described(L"house", L"owner")->GetValueConstraint());
    EXPECT_EQ(Described(L"house")->GetUniqueConstraints()->GetItem(0)->GetProperties()->GetItem(0),
              Described(L"house", L"owner"));
}

}  // namespace
