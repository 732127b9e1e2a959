/*
 * Feeds the metaschema scripts to a test's database, one statement at a time, over the plain
 * connection. The text passes through a small line-based preprocessor, so one script serves all
 * three database systems.
 */
#include "support/MetaSchemaDatabase.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

namespace {

/// Understands as much as the scripts use: #ifdef, #else, #endif, and statements that end where a line does.
void RunScript(TestDatabase& database, const std::string& name)
{
    std::ifstream script(ScriptFolder() / name);
    if (!script)
        throw std::runtime_error("Cannot open " + name);

    std::vector<bool> conditions;
    std::string statement;
    for (std::string line; std::getline(script, line);) {
        // The stack holds one truth value for each open #ifdef, and a line counts only when none
        // is false. On SQLite, "#ifdef SQLite" pushes true and its #else flips that to false.
        if (line.starts_with("#ifdef "))
            conditions.push_back(line == "#ifdef " + NameOf(database.GetDbms()));
        else if (line == "#else")
            conditions.back().flip();
        else if (line == "#endif")
            conditions.pop_back();
        else if (std::ranges::count(conditions, false) == 0)
            statement += line + '\n';

        // With neither mark present both finds give npos, so the loop ends. A comment whose end
        // has not been read yet stays until a later line brings it.
        for (std::size_t open, close;
             (open = statement.find("/*")) < (close = statement.find("*/")) && close != std::string::npos;)
            statement.erase(open, close + 2 - open);
        if (statement.ends_with(";\n"))
            database.Plain().Execute(std::exchange(statement, {}));
    }
}

}  // namespace

std::filesystem::path ScriptFolder()
{
    return KYT_SCRIPT_FOLDER;
}

void InstallMetaSchema(TestDatabase& database)
{
    RunScript(database, "kyt_sys.sql");
    RunScript(database, "kyt_sys_idx.sql");
}
