/*
 * Checks that the tables made by the scripts compare class names exactly.
 */
#include "support/MetaSchemaDatabase.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using MetaSchemaScripts = MetaSchemaTest;

TEST_P(MetaSchemaScripts, NamesThatDifferOnlyInCaseOrTrailingBlanksAreDifferentNames)
{
    for (const std::string name : {"road", "Road", "Road "})
        Execute("insert into f_classdefinition (schemaname, classname, classtype) values ('S', '" + name + "', 1)");
    // The seeded classes have ids 1 and 2, so the inserted names get 3, 4 and 5.
    EXPECT_THAT(Query("select classid from f_classdefinition where classname = 'Road'"), ElementsAre("4"));
}

RUN_ON_ALL_DATABASES(MetaSchemaScripts);

}  // namespace
