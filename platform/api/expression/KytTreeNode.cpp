#include "api/expression/KytTreeNode.h"

#include <utility>

void KytTreeNode::Dispose() const noexcept
{
    thread_local const KytTreeNode* waiting = nullptr;
    thread_local bool destroying = false;

    // A child that its parent's destructor releases only joins the list; the outermost call works the list off.
    m_nextToDestroy = std::exchange(waiting, this);
    if (std::exchange(destroying, true))
        return;
    while (waiting)
        delete std::exchange(waiting, waiting->m_nextToDestroy);
    destroying = false;
}
