// bench [CASE...] [DATABASE...] prints "CASE DATABASE RATIO" for the cases and databases named, or for all of them.
// The medians behind each ratio go to the standard error. The exit status says nothing about the ratios.

#include "Cases.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// An aggregate, so the entries of kCases rely on the order of these fields and on the defaults of
// the last two.
struct Case {
    std::string name;
    // Run calls this with a newly made database and divides the result's first figure by its
    // second.
    Comparison (*compare)(TestDatabase&);
    double goal;  ///< the greatest ratio that is good enough
    std::vector<Dbms> databases = {Dbms::SQLite, Dbms::PostgreSQL};
    // Used only in the printed line; it converts nothing.
    const char* unit = "s";
};

// Also the list of database names that the command line accepts.
constexpr Dbms kAllDatabases[]{Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB};

// Cases run in this order. A name may stand more than once: "load" on the command line selects all
// three of its entries, each with its own database and goal.
const Case kCases[]{
    {"read", CompareRead, 1.25},
    {.name = "memory", .compare = CompareMemory, .goal = 1.10, .unit = "MiB"},
    {.name = "memory-growth", .compare = CompareMemoryGrowth, .goal = 1.2, .unit = "MiB"},
    {"window", CompareWindow, 1.5},
    {"small-selects", CompareSmallSelects, 1.25},
    {"insert", CompareInsert, 1.5, {std::begin(kAllDatabases), std::end(kAllDatabases)}},
    {"insert-applied", CompareInsertFeatures, 1.5, {std::begin(kAllDatabases), std::end(kAllDatabases)}},
    {"insert-batch", CompareInsertBatch, 2.0, {std::begin(kAllDatabases), std::end(kAllDatabases)}},
    {"insert-batch-generated", CompareInsertBatchGenerated, 2.0, {std::begin(kAllDatabases), std::end(kAllDatabases)}},
    // Each database has a goal of its own.
    {"load", CompareLoad, 1.0, {Dbms::SQLite}},
    {"load", CompareLoad, 2.0, {Dbms::PostgreSQL}},
    {"load", CompareLoad, 0.3, {Dbms::MariaDB}},
    {"update", CompareUpdate, 1.5},
    {"delete", CompareDelete, 1.5},
    {"describe", CompareDescribe, 1.5},
    {"open", CompareOpen, 1.5, {Dbms::PostgreSQL}},
    {"open-named", CompareOpenNamed, 1.5, {Dbms::PostgreSQL}},
    {.name = "open-memory", .compare = CompareOpenMemory, .goal = 1.5, .databases = {Dbms::PostgreSQL}, .unit = "MiB"},
    {"apply", CompareApply, 6, {Dbms::PostgreSQL}},
};

/// What the command line has chosen. Where it names no case, or no database, all are meant.
class Choice {
public:
    // Sorts each argument into one of the two lists. An unknown word throws before any case has
    // run, and main turns that into exit status 1.
    explicit Choice(const std::vector<std::string>& arguments)
    {
        for (const std::string& argument : arguments) {
            if (std::ranges::count(kCases, argument, &Case::name) > 0)
                m_cases.push_back(argument);
            else if (std::ranges::count(kAllDatabases, argument, NameOf) > 0)
                m_databases.push_back(argument);
            else
                throw std::runtime_error("Neither a case nor a database: " + argument);
        }
    }

    // Both lists must allow the pair. "window PostgreSQL" runs one case on one database, and
    // "MariaDB" alone runs just the cases that list it. "read MariaDB" runs nothing and is no
    // error.
    bool Has(const Case& benchmark, Dbms dbms) const
    {
        return Allows(m_cases, benchmark.name) && Allows(m_databases, NameOf(dbms));
    }

private:
    static bool Allows(const std::vector<std::string>& names, const std::string& name)
    {
        return names.empty() || std::ranges::count(names, name) > 0;
    }

    std::vector<std::string> m_cases;
    std::vector<std::string> m_databases;
};

void Run(const Case& benchmark, Dbms dbms)
{
    // Each pair of case and database starts with its own TestDatabase, so no case sees another's
    // tables.
    TestDatabase database(dbms);
    const auto [measured, baseline] = benchmark.compare(database);
    const double ratio = measured / baseline;
    std::printf("%s %s %.2f\n", benchmark.name.c_str(), NameOf(dbms).c_str(), ratio);
    // Standard output may be buffered when it goes to a file or pipe; flushing shows each ratio as
    // soon as its case is done.
    std::fflush(stdout);
    // The goal is held against the unrounded ratio, so 1.254 prints as 1.25 and still misses a
    // goal of 1.25.
    std::fprintf(stderr, "    %.4g %s against %.4g %s; the goal of %g is %s\n", measured, benchmark.unit, baseline,
                 benchmark.unit, benchmark.goal, ratio <= benchmark.goal ? "met" : "MISSED");
}

void RunChosen(const Choice& choice)
{
    for (const Case& benchmark : kCases)
        for (const Dbms dbms : benchmark.databases)
            if (choice.Has(benchmark, dbms))
                Run(benchmark, dbms);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        // The three options are how a case runs one side's work in a process of its own. They are
        // tested before Choice, which would reject them as unknown names.
        if (arguments.size() == 3 && arguments[0] == kReadOnceOption)
            ReadOnce(arguments[1], arguments[2]);
        else if (arguments.size() == 3 && arguments[0] == kFirstFeatureOption)
            FirstFeatureOnce(arguments[1], arguments[2]);
        else if (arguments.size() == 3 && arguments[0] == kLoadOnceOption)
            LoadOnce(arguments[1], arguments[2]);
        else
            RunChosen(Choice(arguments));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        // Only an exception leads here. A missed goal still ends with status 0, which main returns
        // by itself at its end.
        return 1;
    }
}
