#include "schema/rdbms/io/SqlScript.h"

#include "api/KytException.h"
#include "common/ZolObjectP.h"
#include "common/ZolStringCollection.h"
#include "schema/rdbms/io/KytSmPhGrdIoMessages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Takes comments out of successive lines. A comment or quote may run over any number of them.
class CommentStripper {
public:
    /// What is left of the line, in pieces: it is split at each ';' outside quotes.
    std::vector<ZolStringP> StripComments(std::wstring_view line)
    {
        std::vector<ZolStringP> pieces(1);
        while (!line.empty()) {
            if (m_quote == 0 && line.starts_with(m_inComment ? L"*/" : L"/*")) {
                if (!m_inComment)
                    pieces.back() += L' ';
                m_inComment = !m_inComment;
                line.remove_prefix(2);
            } else if (!IsOpen() && line.starts_with(L"--")) {
                break;
            } else {
                if (!m_inComment)
                    Copy(line.front(), pieces);
                line.remove_prefix(1);
            }
        }
        return pieces;
    }

    bool IsOpen() const noexcept { return m_inComment || m_quote != 0; }

private:
    void Copy(wchar_t character, std::vector<ZolStringP>& pieces)
    {
        if (m_quote == 0 && character == L';') {
            pieces.emplace_back();
            return;
        }
        pieces.back() += m_quote == 0 && character == L'\f' ? L' ' : character;
        if (character == m_quote)
            m_quote = 0;
        else if (m_quote == 0 && (character == L'\'' || character == L'"'))
            m_quote = character;
    }

    bool m_inComment = false;
    wchar_t m_quote = 0;
};

/// The word after the directive, when the line is that directive and has one.
std::optional<std::wstring_view> KeywordOf(std::wstring_view line, std::wstring_view directive)
{
    if (!line.starts_with(directive))
        return std::nullopt;
    const std::wstring_view rest = ZolStringUtility::Trim(line.substr(directive.size()));
    if (rest.empty())
        return std::nullopt;
    return std::wstring_view(rest.begin(), std::ranges::find_if(rest, ZolStringUtility::IsSpace));
}

/// Turns the lines of one script into statements.
class ScriptRunner {
public:
    using Run = std::function<void(const ZolStringP&)>;

    ScriptRunner(std::wstring_view path, const ZolStringCollection* keywords, const Run& run)
        : m_path(path), m_keywords(keywords), m_run(run)
    {
    }

    void AddLine(std::wstring_view line)
    {
        // What begins inside a comment or quote is no remark, directive or block marker.
        const std::wstring_view start = m_stripper.IsOpen() ? std::wstring_view() : line;
        if (start.starts_with(L'$') || start.starts_with(L"rem") || start.starts_with(L"REM"))
            return;
        const std::vector<ZolStringP> pieces = m_stripper.StripComments(line);
        if (start.starts_with(L'#'))
            ApplyDirective(ZolStringP::Join(pieces, L";"));
        else if (std::ranges::count(m_conditions, false) == 0)
            AddText(start, pieces);
    }

    void Finish()
    {
        if (m_stripper.IsOpen())
            Fail(RdbmsMessage::ScriptUnclosedText);
        if (!m_conditions.empty())
            Fail(RdbmsMessage::ScriptMissingEndif);
        RunStatement();
    }

private:
    enum class Block { None, Open, Ending };

    void ApplyDirective(const ZolStringP& line)
    {
        if (const auto wanted = KeywordOf(line, L"#ifdef")) {
            m_conditions.push_back(IsDefined(*wanted));
        } else if (const auto unwanted = KeywordOf(line, L"#ifndef")) {
            m_conditions.push_back(!IsDefined(*unwanted));
        } else if (line.StartsWith(L"#else")) {
            if (m_conditions.empty())
                Fail(RdbmsMessage::ScriptStrayElse);
            m_conditions.back().flip();
        } else if (line.StartsWith(L"#endif")) {
            if (m_conditions.empty())
                Fail(RdbmsMessage::ScriptStrayEndif);
            m_conditions.pop_back();
        } else {
            throw KytSchemaException::Create(Message(RdbmsMessage::ScriptUnknownDirective, line, m_path));
        }
    }

    void AddText(std::wstring_view start, const std::vector<ZolStringP>& pieces)
    {
        if (start.starts_with(L"create or replace procedure") || start.starts_with(L"begin"))
            m_block = Block::Open;
        else if (start.starts_with(L"end"))
            m_block = Block::Ending;

        for (const ZolStringP& piece : pieces) {
            if (&piece != &pieces.front())
                AddSemicolon();
            m_statement += piece;
        }
        m_statement += L'\n';
    }

    void AddSemicolon()
    {
        if (m_block != Block::None)
            m_statement += L';';
        if (m_block != Block::Open)
            RunStatement();
    }

    void RunStatement()
    {
        const ZolStringP statement = ZolStringUtility::Trim(m_statement);
        m_statement = {};
        m_block = Block::None;
        if (!statement.IsEmpty())
            m_run(statement);
    }

    bool IsDefined(std::wstring_view keyword) const { return ZolRequire(m_keywords).IndexOf(keyword) >= 0; }
    [[noreturn]] void Fail(const ZolMessage& message) const
    {
        throw KytSchemaException::Create(Message(message, m_path));
    }

    std::wstring_view m_path;
    const ZolStringCollection* m_keywords;
    const Run& m_run;
    CommentStripper m_stripper;
    /// Whether each open #ifdef or #ifndef includes its text, outermost first.
    std::vector<bool> m_conditions;
    Block m_block = Block::None;
    ZolStringP m_statement;
};

ZolStringP TextOfLine(std::string_view line, std::int32_t number, std::wstring_view path)
{
    try {
        return ZolStringP(line);
    } catch (const ZolException& error) {
        throw KytSchemaException::Create(Message(RdbmsMessage::ScriptNotUtf8, number, path), error);
    }
}

}  // namespace

void RunSqlScript(std::wstring_view path, const ZolStringCollection* keywords,
                  const std::function<void(const ZolStringP& statement)>& run)
{
    std::ifstream file(ZolStringP(path).ToUtf8());
    ScriptRunner runner(path, keywords, run);
    std::int32_t number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.ends_with('\r'))
            line.pop_back();
        runner.AddLine(TextOfLine(line, number, path));
    }
    if (!file.eof())
        throw KytSchemaException::Create(Message(RdbmsMessage::ScriptNotOpened, path));
    runner.Finish();
}
