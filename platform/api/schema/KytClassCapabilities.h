/*
 * Holds a provider's answers about locking and long transactions for one class. The values are set
 * independently and none is derived from another.
 */
#pragma once

#include "api/KytTypes.h"
#include "common/ZolObjectP.h"

#include <vector>

/// What a provider can do with the objects of one class.
class KytClassCapabilities : public ZolIDisposable {
public:
    static ZolObjectP<KytClassCapabilities> Create() { return ZolMake<KytClassCapabilities>(); }

    bool SupportsLocking() const noexcept { return m_locking; }
    void SetSupportsLocking(bool supported) noexcept { m_locking = supported; }

    bool SupportsLongTransactions() const noexcept { return m_longTransactions; }
    void SetSupportsLongTransactions(bool supported) noexcept { m_longTransactions = supported; }

    const std::vector<KytLockType>& GetLockTypes() const noexcept { return m_lockTypes; }
    // Replaces the whole list and leaves the locking flag as it is.
    void SetLockTypes(std::vector<KytLockType> types) { m_lockTypes = std::move(types); }

private:
    // Until a setter is called, nothing counts as supported.
    bool m_locking = false;
    bool m_longTransactions = false;
    std::vector<KytLockType> m_lockTypes;
};
