/*
 * Checks how a script file is cut into statements, which text its directives select and which
 * errors a malformed script raises. Most tests write a text to a scratch file, run it with a
 * callback that collects the statements and compare the list. The last test instead runs the
 * metaschema scripts against each database.
 */
#include "schema/rdbms/io/SqlScript.h"

#include "api/KytException.h"
#include "common/ZolStringCollection.h"
#include "support/MetaSchemaDatabase.h"
#include "support/PhysicalConnection.h"
#include "support/Raises.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

using Statements = std::vector<std::string>;

/// With the keywords A and B.
Statements StatementsOfFile(const std::filesystem::path& path)
{
    Statements statements;
    RunSqlScript(ZolStringP(path.string()), ZolStringCollection::Create(L"A B", L" ").Peek(),
                 [&](const ZolStringP& sql) { statements.push_back(sql.ToUtf8()); });
    return statements;
}

Statements StatementsOf(const std::string& script)
{
    const auto path = ScratchFolder() / "script.sql";
    // Binary mode keeps "\r\n" and "\n" as the cases spell them. The temporary stream closes at
    // the end of this statement, so the text is on disk before the file is read.
    std::ofstream(path, std::ios::binary) << script;
    return StatementsOfFile(path);
}

TEST(SqlScript, NoTextIsLostOrSplit)
{
    // The '#' comes after 255 other characters of its line, so it is text and no directive.
    const std::string longText = std::string(255, 'x') + "#" + std::string(20000, 'y');
    const std::pair<std::string, Statements> cases[]{
        {"one;\ntwo", {"one", "two"}},
        {"one; two; thr\nee;;\n", {"one", "two", "thr\nee"}},
        {"one\r\n;\r\n#ifdef A\r\ntwo;\r\n#endif\r\n", {"one", "two"}},
        {"say 'a;b', \"c;d\", 'it''s; 東京';", {"say 'a;b', \"c;d\", 'it''s; 東京'"}},
        {"say 'a\n#b\nrem /* c;\n';", {"say 'a\n#b\nrem /* c;\n'"}},
        {longText + ";", {longText}},
        {"one/**/two;/* it's;\n#gone\n*/three; -- it's; gone", {"one two", "three"}},
        {"rem it's\nREM x;\n$ y;\none;", {"one"}},
        {"create or replace procedure p is\nbegin\n a;\n b;\nend; two;",
         {"create or replace procedure p is\nbegin\n a;\n b;\nend;", "two"}},
    };
    for (const auto& [script, statements] : cases)
        EXPECT_EQ(StatementsOf(script), statements) << script;
}

TEST(SqlScript, KeywordsChooseText)
{
    // Keywords are case-sensitive, so "#ifdef a" is not met by A. Within a part that is left out,
    // a nested "#ifdef A" selects nothing, and a "begin" opens no block that would join "one;" and
    // "two;".
    const std::pair<std::string, Statements> cases[]{
        {"#ifdef A\none;\n#else\ntwo;\n#endif", {"one"}},
        {"#ifndef A\none;\n#else\ntwo;\n#endif", {"two"}},
        {"#ifdefB /* why */\none;\n#endif B\n#ifdef a\ntwo;\n#endif", {"one"}},
        {"#ifdef C\n#ifdef A\none;\n#else\ntwo;\n#endif\n#endif\nthree;", {"three"}},
        {"#ifdef C\nbegin\n#endif\none;\ntwo;", {"one", "two"}},
    };
    for (const auto& [script, statements] : cases)
        EXPECT_EQ(StatementsOf(script), statements) << script;
}

TEST(SqlScript, MalformedScriptRaises)
{
    const std::pair<std::string, std::wstring_view> cases[]{
        {"#else", L"#else without"},
        {"#endif", L"#endif without"},
        {"#ifdef\n#endif", L"Unknown directive '#ifdef'"},
        {"#ifdef A\none;", L"missing #endifs"},
        {"one; /* two;", L"not closed"},
        {"say 'two;", L"not closed"},
    };
    for (const auto& malformed : cases)
        EXPECT_RAISES(StatementsOf(malformed.first), KytSchemaException, malformed.second) << malformed.first;
    EXPECT_RAISES(StatementsOfFile(ScratchFolder() / "absent.sql"), KytSchemaException, L"Could not open file");
    // A folder has to fail in the same way, even on platforms that let a directory be opened for
    // reading.
    EXPECT_RAISES(StatementsOfFile(ScratchFolder()), KytSchemaException, L"Could not open file");
    const ZolStringP path((ScratchFolder() / "script.sql").string());
    EXPECT_RAISES(StatementsOf("one;\nsay 'caf\xe9';"), KytSchemaException,
                  L"Line 2 is not valid UTF-8 in file: '" + path + L"'");
}

using SqlScriptOnDatabase = DatabaseTest;
RUN_ON_ALL_DATABASES(SqlScriptOnDatabase);

TEST_P(SqlScriptOnDatabase, MetaSchemaScriptsRunToTheirEnd)
{
    PhysicalConnection connection(database.ConnectionString());
    KytSmPhGrdMgr& manager = connection.Manager();
    manager.SetHomeDir(ZolStringP(ScriptFolder().string()));
    // The keywords come from the connected database's dialect, so the same files yield statements
    // that suit each database.
    for (const auto script : {L"kyt_sys.sql", L"kyt_sys_idx.sql"})
        manager.ExecuteScript(script, *ZolStringCollection::Create(manager.GetDialect().keyword, L" "));
    EXPECT_THAT(Query("select count(*) from f_options where name = 'KYT_METASCHEMA'"), testing::ElementsAre("1"));
}

}  // namespace
