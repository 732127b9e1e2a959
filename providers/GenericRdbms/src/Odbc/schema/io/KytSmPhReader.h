#pragma once

#include "schema/io/KytSmPhReadWrite.h"

#include <memory>

/// A forward cursor over rows, which starts before the first. With a sub reader it behaves exactly as that one does;
/// without one it delivers nothing unless a subclass fetches rows.
class KytSmPhReader : public KytSmPhReadWrite {
public:
    KytSmPhReader(KytSmPhMgr& manager, ZolObjectP<KytSmPhRowCollection> rows)
        : KytSmPhReadWrite(manager, std::move(rows))
    {
    }
    explicit KytSmPhReader(ZolObjectP<KytSmPhReader> subReader = nullptr)
        : KytSmPhReadWrite(subReader), m_subReader(std::move(subReader))
    {
    }

    /// Whether a row is now current.
    virtual bool ReadNext();

    bool IsBOF() const noexcept { return m_subReader ? m_subReader->IsBOF() : m_bof; }
    bool IsEOF() const noexcept { return m_subReader ? m_subReader->IsEOF() : m_eof; }
    /// Both return the value set.
    bool SetBOF(bool bof) noexcept { return m_subReader ? m_subReader->SetBOF(bof) : (m_bof = bof); }
    bool SetEOF(bool eof) noexcept { return m_subReader ? m_subReader->SetEOF(eof) : (m_eof = eof); }

    /// Raises unless the reader stands on a row.
    void CheckCurrentRow() const;

protected:
    void SetSubReader(ZolObjectP<KytSmPhReader> subReader);

    /// For ReadNext to return: notes that the reader has come to a row, or to its end.
    bool MoveTo(bool row) noexcept;

private:
    friend class KytSmPhGroupReader;
    struct Groups;

    ZolObjectP<KytSmPhReader> m_subReader;
    bool m_bof = true;
    bool m_eof = false;
    /// The rows by key, once a group reader has asked for some.
    std::shared_ptr<Groups> m_groups;
};
