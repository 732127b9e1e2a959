#pragma once

#include "common/ZolStringCollection.h"

#include <set>

/// A fixed set of words that ignores case.
class KytSmPhWordSet {
public:
    /// The words are in lower case, with blanks between them.
    explicit KytSmPhWordSet(std::wstring_view words)
    {
        for (ZolStringP& word : ZolStringCollection::Split(words, L" "))
            m_words.insert(std::move(word));
    }

    bool Contains(std::wstring_view name) const { return m_words.contains(ZolStringP(name).Lower()); }

private:
    std::set<ZolStringP> m_words;
};
