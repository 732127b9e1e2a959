#include "system/Shell.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

TEST(Demo, AValueThatCannotBeShownSaysWhyAndTheRestIsShown)
{
    const auto file = ScratchFolder() / "unshown.db";
    std::filesystem::remove(file);
    // A text that is no UTF-8, which SQLite keeps as it is given.
    const auto [made, error] =
        RunShell("sqlite3 -bail " + Quoted(file.string()) +
                 " \"create table notes (id integer primary key, label text, seen integer); "
                 "insert into notes values (1, cast(x'41ff42' as text), 7), (2, 'plain', 8); "
                 "create table later (id integer primary key, name text); insert into later values (1, 'shown');\"");
    ASSERT_EQ(made, 0) << error;

    const auto [status, output] =
        RunShell(Quoted(KYT_QUICKSTART) + " " + Quoted("Driver=SQLite3;Database=" + file.string()));
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, HasSubstr("  id=1  label=(cannot be shown: UTF8 conversion failed: The text is not valid UTF-8 "
                                  "at byte offset 1.)  seen=7\n  id=2  label=plain  seen=8\n"));
    EXPECT_THAT(output, HasSubstr("Class Kyt:later (id int32, name string)\n  id=1  name=shown\n"));
}

}  // namespace
