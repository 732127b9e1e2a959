#pragma once

// Each case is given an empty database, and holds the provider against plain ODBC unless it says otherwise.

#include "Comparison.h"
#include "support/TestDatabase.h"

#include <string>
#include <string_view>

/// Reads 1,000,000 features: two integers, a string and the point, each fetched by name.
Comparison CompareRead(TestDatabase& database);
/// The peak memory of that read, each side in a process of its own.
Comparison CompareMemory(TestDatabase& database);
/// The provider's peak memory in that read, against its peak in a read of 100,000 features. Each side also reads
/// with the plain program, whose answer must agree and whose peaks go to the standard error.
Comparison CompareMemoryGrowth(TestDatabase& database);
/// 1,000 spatial selects of 100 rows on indexed columns.
Comparison CompareWindow(TestDatabase& database);
/// 1,000 new select commands of 10 rows each, by a filter on the id, in a table of 100,000. The plain side executes
/// each select directly on a new statement.
Comparison CompareSmallSelects(TestDatabase& database);

/// Inserts 20,000 features in one transaction into a table made by SQL. The plain side sends each as an INSERT of its
/// own with literal values, as the database's own shell does.
Comparison CompareInsert(TestDatabase& database);
/// The same into a feature class applied with the metaschema, whose feature ids the database generates and whose
/// class id each row is given. The provider also tells each new feature's id.
Comparison CompareInsertFeatures(TestDatabase& database);
/// Inserts 50,000 features in one Execute of a batch, into a table made by SQL. The other side is the database's own
/// shell, a process of its own that loads the same rows from a CSV file in its fastest plain form: SQLite's .import,
/// PostgreSQL's \copy and MariaDB's LOAD DATA LOCAL INFILE. The file is written before either is timed.
Comparison CompareInsertBatch(TestDatabase& database);
/// The same into a table whose ids the database generates.
Comparison CompareInsertBatchGenerated(TestDatabase& database);
/// Loads 50,000 points from a CSV file in one batch, in a process of this program's own that makes the table, against
/// ogr2ogr loading the same file into a new table whose columns it types by their values, x and y among them: into a
/// new file on SQLite, by COPY on PostgreSQL, and by its MySQL driver on MariaDB. Both sides are timed as whole
/// processes, and must leave the same rows. Fails when ogr2ogr is missing.
Comparison CompareLoad(TestDatabase& database);
/// Updates 10,000 features by one filter. The plain side selects their keys and updates each.
Comparison CompareUpdate(TestDatabase& database);
/// Deletes 10,000 features by a spatial filter. The plain side selects their keys and deletes them in batches.
Comparison CompareDelete(TestDatabase& database);

/// Opens and describes 1,000 tables of 10 columns. The plain side asks once for the tables, and once for each table's
/// columns and key.
Comparison CompareDescribe(TestDatabase& database);
/// Opens a connection and reads the first feature of `pts`, one of 20 tables in the connection's own schema, in a
/// database whose 30 other schemas hold 6,000 tables, against the same in a database without them. Both sides are the
/// provider.
Comparison CompareOpen(TestDatabase& database);
/// The same with the class named `public:pts`.
Comparison CompareOpenNamed(TestDatabase& database);
/// The peak memory of those, each in a process of its own; each side's is the greater of the two names'.
Comparison CompareOpenMemory(TestDatabase& database);
/// Applying a schema of 400 classes, against applying one of 100.
Comparison CompareApply(TestDatabase& database);

/// CompareMemory starts this program again as `bench --read-once SIDE CONNECTION-STRING`, which must call ReadOnce.
inline constexpr std::string_view kReadOnceOption = "--read-once";
void ReadOnce(std::string_view side, const std::string& connectionString);
/// CompareOpenMemory starts this program again as `bench --first-feature CLASS CONNECTION-STRING`, which must call
/// FirstFeatureOnce.
inline constexpr std::string_view kFirstFeatureOption = "--first-feature";
void FirstFeatureOnce(const std::string& className, const std::string& connectionString);
/// CompareLoad starts this program again as `bench --load-once CSV-FILE CONNECTION-STRING`, which must call LoadOnce.
inline constexpr std::string_view kLoadOnceOption = "--load-once";
void LoadOnce(const std::string& csvPath, const std::string& connectionString);
