#pragma once

#include "common/ZolStringP.h"

#include <string_view>
#include <vector>

/// The tables of one statement, their one-letter aliases and the conditions that join them. The letters rotate, and
/// go on from one statement to the next unless a statement starts them again. All names are quoted already.
class KytRdbmsTableJoins {
public:
    /// One pair of columns of a join. The main table is a second table without a first.
    struct Join {
        ZolStringP firstTable = {};
        ZolStringP firstColumn = {};
        ZolStringP secondTable = {};
        ZolStringP secondColumn = {};
        bool outer = false;
    };

    /// Starts the next statement.
    void Clear();
    /// Draws this statement's aliases from the first letter on, so that the same statement is the same text.
    void RestartLetters() { m_nextLetter = 0; }

    /// A condition that is there already is not added again, but may turn outer.
    void AddTableJoin(Join join);
    /// Makes every join that is added from now on an outer one.
    void ForceOuterJoins() { m_forceOuter = true; }

    void SetTableAliasing(bool on) { m_aliasing = on; }
    /// Off for a driver whose parser takes a column only by its own name: a statement then names its one table without
    /// an alias, and its columns bare.
    void SetColumnQualifying(bool on) { m_qualifying = on; }
    bool QualifiesColumns() const { return m_qualifying; }
    /// What qualifies the table's columns: its own name when it is not known here or aliasing is off.
    ZolStringP GetTableAlias(std::wstring_view table) const;
    /// A column of the table, or "*" for all of them, as the statement names it.
    ZolStringP QualifyColumn(std::wstring_view table, const ZolStringP& column) const;
    /// The table as it stands behind FROM or JOIN.
    ZolStringP GetTableText(const ZolStringP& table) const;
    /// Every " INNER JOIN ... ON ..." and " LEFT OUTER JOIN ... ON ...".
    ZolStringP GetJoinText() const;

private:
    struct Alias {
        ZolStringP table;
        ZolStringP name;
    };

    void DrawAlias(const ZolStringP& table);
    /// GetTableAlias, borrowed from the table or from this object.
    std::wstring_view PeekTableAlias(std::wstring_view table) const;

    std::vector<Join> m_joins;
    std::vector<Alias> m_aliases;
    int m_nextLetter = 0;
    bool m_aliasing = true;
    bool m_qualifying = true;
    bool m_forceOuter = false;
};
