/*
 * Creates, updates and destroys spatial contexts through connection, then checks the outcome
 * mostly through other and by direct queries. A row of f_spatialcontext points by scgid to a row
 * of f_spatialcontextgroup, and contexts with equal definitions share one. The tests follow that
 * sharing, the refusals, the state after a failed create, the link from geometric properties to
 * contexts, and loading from rows that SQL has rearranged. They rely on the context Default being
 * stored already.
 */
#include "dbaccess/gdbi/NamedTransaction.h"
#include "schema/logical/spatial/KytSmLpSpatialContextCollection.h"
#include "support/SchemaConnection.h"

using testing::ElementsAre;

namespace {

class SpatialContexts : public SchemaTest {
protected:
    static KytSmLpSpatialContextDefinition Utm()
    {
        KytSmLpSpatialContextDefinition utm{.coordinateSystem = L"UTM32", .xyTolerance = 1e-9, .zTolerance = 0.1};
        utm.SetExtent(0.1, 0.2, 1000000.0000001, 9e6);
        return utm;
    }

    ZolObjectP<KytSmLpSpatialContext> Find(std::wstring_view name)
    {
        return other->GetLpSpatialContexts()->FindItem(name);
    }
    // Counts the groups that contexts other than Default point to. A group that no context uses
    // any more is not seen here.
    auto GroupsInUse() { return Query("select count(distinct scgid) from f_spatialcontext where scname <> 'Default'"); }
};
RUN_ON_ALL_DATABASES(SpatialContexts);

TEST_P(SpatialContexts, EqualOnesShareAGroupAndAnUpdateLeavesTheOtherAlone)
{
    EXPECT_FALSE(Find(L"a"));
    connection->CreateSpatialContext(L"a", L"first", Utm(), false);
    connection->CreateSpatialContext(L"b", L"second", Utm(), false);
    EXPECT_THAT(GroupsInUse(), ElementsAre("1"));

    // The shared group still describes b, so this update may not write to it. The context a has to
    // move to a group of its own, which raises the count from 1 to 2.
    connection->CreateSpatialContext(
        L"a", L"changed", {.coordinateSystem = L"LL84", .extentType = KytSpatialContextExtentType::Dynamic}, true);
    EXPECT_THAT(GroupsInUse(), ElementsAre("2"));
    EXPECT_EQ(Find(L"a")->GetDescription(), L"changed");
    EXPECT_EQ(Find(L"a")->GetCoordinateSystem(), L"LL84");
    EXPECT_EQ(Find(L"a")->GetExtentType(), KytSpatialContextExtentType::Dynamic);
    EXPECT_TRUE(*Find(L"a")->GetExtent() == *Find(L"Default")->GetExtent());
    EXPECT_EQ(Find(L"b")->GetCoordinateSystem(), L"UTM32");
    EXPECT_EQ(Find(L"b")->GetXYTolerance(), 1e-9);
    EXPECT_TRUE(*Find(L"b")->GetExtent() == *Utm().extent);
    // Its new group comes after the one that it shared.
    EXPECT_EQ(other->GetLpSpatialContexts()->IndexOf(L"a"), 2);

    connection->DestroySpatialContext(L"a");
    EXPECT_FALSE(Find(L"a"));
    // These are Default's group, the one b still uses and the one a left behind: destroying a
    // context does not remove its group.
    EXPECT_THAT(Query("select count(*) from f_spatialcontextgroup"), ElementsAre("3"));
}

TEST_P(SpatialContexts, RefusalsLeaveTheCallersTransactionAlone)
{
    // Each refused call below has to leave this transaction open, so none may end it with a
    // rollback.
    NamedTransaction callers(connection.Calls(), "callers");
    EXPECT_RAISES(connection->CreateSpatialContext(L"", L"", Utm(), false), KytSchemaException, L"KYTSM_412");
    EXPECT_RAISES(connection->CreateSpatialContext(L"Default", L"", Utm(), false), KytSchemaException, L"KYTSM_278");
    EXPECT_RAISES(connection->CreateSpatialContext(L"a", L"", Utm(), true), ZolException, L"ZOL_2_BADPARAMETER");
    EXPECT_RAISES(connection->DestroySpatialContext(L"a"), KytSchemaException, L"KYTSM_322");
    EXPECT_TRUE(callers.IsOpen());
}

TEST_P(SpatialContexts, ACreateThatFailsLeavesNothingToCommitLater)
{
    Execute("create unique index one_description on f_spatialcontext (description)");
    connection->CreateSpatialContext(L"a", L"same", {}, false);
    // The index refuses the second description 'same'. Utm() differs from the definition of a, so
    // b needs a new group, and that group must go too.
    EXPECT_THROW(connection->CreateSpatialContext(L"b", L"same", Utm(), false), ZolException);
    // A successful create would commit whatever b had left pending. The definition of c equals
    // that of a, so they share a group, which makes two with Default's.
    connection->CreateSpatialContext(L"c", L"other", {}, false);

    EXPECT_FALSE(connection->GetLpSpatialContexts()->Contains(L"b"));
    EXPECT_THAT(Query("select scname from f_spatialcontext order by scid"), ElementsAre("Default", "a", "c"));
    EXPECT_THAT(Query("select count(*) from f_spatialcontextgroup"), ElementsAre("2"));
}

TEST_P(SpatialContexts, EachGeometryKeepsItsOwnAndSubclassesFollowAChange)
{
    const auto contextOf = [&](std::wstring_view className, std::wstring_view name) {
        return PropertyOf<KytSmLpGeometricPropertyDefinition>(other->FindClass({}, className), name)
            .GetSpatialContextAssociation();
    };
    auto& place = AddFeatureClass(*schema, L"Place");
    auto& entrance = AddGeometry(place, L"Entrance");
    entrance.SetSpatialContextAssociation(L"a");
    AddSubclass(*schema, L"Shop", place);
    // The context a does not exist yet, so the schema is refused. Its changes stay pending, and
    // the next Apply carries them out.
    EXPECT_RAISES(Apply(), KytSchemaException, L"KYTSM_322");

    connection->CreateSpatialContext(L"a", L"", Utm(), false);
    connection->CreateSpatialContext(L"b", L"", Utm(), false);
    Apply();
    EXPECT_EQ(contextOf(L"Shop", L"Geometry"), L"Default");
    EXPECT_EQ(contextOf(L"Shop", L"Entrance"), L"a");
    EXPECT_RAISES(connection->DestroySpatialContext(L"a"), KytSchemaException, L"KYTSM_414");

    entrance.SetSpatialContextAssociation(L"b");
    Apply();
    EXPECT_EQ(contextOf(L"Place", L"Entrance"), L"b");
    EXPECT_EQ(contextOf(L"Shop", L"Entrance"), L"b");
    // This would be refused with KYTSM_414 if Shop's inherited Entrance still pointed to a.
    connection->DestroySpatialContext(L"a");
}

TEST_P(SpatialContexts, AGeometryWithoutOneTakesTheFirstContextByGroup)
{
    // The context of group 1 now has the highest id, so sorting by id alone would put it last, and
    // no context is called Default any more.
    Execute("update f_spatialcontext set scid = 10, scname = 'Zeta' where scname = 'Default'");
    const std::string columns = Pick<std::string>("xmin, xmax", "x_min, x_max", "xmin, xmax") +
                                ", ymin, ymax, zmin, zmax, srid, xtolerance, ztolerance, extenttype";
    Execute("insert into f_spatialcontextgroup (scgid, " + columns + ") select 2, " + columns +
            " from f_spatialcontextgroup where scgid = 1");
    // Within a group they go by id, whatever order they were stored in.
    Execute("insert into f_spatialcontext (scid, scname, description, scgid) values (3, 'Beta', '', 2)");
    Execute("insert into f_spatialcontext (scid, scname, description, scgid) values (2, 'Alpha', '', 2)");
    AddFeatureClass(*schema, L"Place");
    Apply();

    std::vector<std::wstring> names;
    for (const auto& context : *other->GetLpSpatialContexts())
        names.emplace_back(context->GetName());
    // By group and then id the order is (1, 10), (2, 2), (2, 3).
    EXPECT_THAT(names, ElementsAre(L"Zeta", L"Alpha", L"Beta"));

    EXPECT_THAT(Query("select scid from f_spatialcontextgeom where geomtablename = 'Place'"), ElementsAre("10"));
    EXPECT_EQ(PropertyOf<KytSmLpGeometricPropertyDefinition>(other->FindClass({}, L"Place"), L"Geometry")
                  .GetSpatialContextAssociation(),
              L"Zeta");
}

TEST_P(SpatialContexts, AMissingGroupFailsEveryLoadUntilItIsBack)
{
    Execute("update f_spatialcontext set scgid = scgid + 7");
    // The second attempt shows that a failed load is not remembered as an empty collection.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_RAISES(Find(L"Default"), KytSchemaException, L"KYTSM_413");
    Execute("update f_spatialcontext set scgid = scgid - 7");
    EXPECT_TRUE(Find(L"Default"));
}

}  // namespace
