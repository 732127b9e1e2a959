#pragma once

#include "common/ZolIDisposable.h"

/// The base of expressions and filters. A tree of them is destroyed in a loop, so it may be of any depth.
class KytTreeNode : public ZolIDisposable {
protected:
    void Dispose() const noexcept final;

private:
    mutable const KytTreeNode* m_nextToDestroy = nullptr;
};
