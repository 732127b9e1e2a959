#pragma once

#include "support/TestDatabase.h"

#include <filesystem>

/// Where the build has put the metaschema scripts.
std::filesystem::path ScriptFolder();

/// Runs the metaschema scripts in an empty database, through none of the code under test.
void InstallMetaSchema(TestDatabase& database);

/// A DatabaseTest whose database starts with the metaschema.
class MetaSchemaTest : public DatabaseTest {
protected:
    MetaSchemaTest() { InstallMetaSchema(database); }
};
