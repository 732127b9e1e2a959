#include "api/schema/KytClassLink.h"

#include "api/schema/KytClassDefinition.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/// Frees a class that a link let go of. A class that was the last to keep the next one frees that in turn, and a long
/// chain of base classes would take as many nested destructors; the outermost release frees them one after another.
///
/// The queue lives in the outermost call's frame. A thread_local queue would be destroyed with the thread's other
/// objects, before the static objects, and a static that holds a class releases it after that.
void Release(ZolObjectP<KytClassDefinition> target)
{
    thread_local std::vector<ZolObjectP<KytClassDefinition>>* pending = nullptr;
    if (!target)
        return;
    if (pending) {
        pending->push_back(std::move(target));
        return;
    }
    std::vector<ZolObjectP<KytClassDefinition>> queue;
    queue.push_back(std::move(target));
    pending = &queue;
    while (!queue.empty()) {
        const ZolObjectP<KytClassDefinition> next = std::move(queue.back());
        queue.pop_back();
    }
    pending = nullptr;
}

}  // namespace

KytClassLink::~KytClassLink()
{
    Keep(nullptr);
}

ZolObjectP<KytClassDefinition> KytClassLink::Get() const
{
    return static_cast<KytClassDefinition*>(m_target.lock().get());
}

void KytClassLink::Set(const ZolObjectP<KytClassDefinition>& target)
{
    m_target = target ? target->GetWeak() : KytSchemaElement::WeakElement();
    Keep(target.Peek());
}

void KytClassLink::Keep(KytClassDefinition* target)
{
    if (target)
        ++target->m_keptByLinks;
    if (m_kept)
        --m_kept->m_keptByLinks;
    Release(std::exchange(m_kept, target));
}

void KytClassLink::BreakCircles(KytClassDefinition& start)
{
    // Before the change at `start` no circle was kept, so a new one passes through it, and needs a link to it.
    if (start.m_keptByLinks == 0)
        return;

    // A depth-first walk that keeps its own stack: a chain of base classes can be as long as a document makes it.
    // A link that leads back to a class still on the stack closes a circle.
    enum class Visit { Open, Done };
    std::unordered_map<const KytClassDefinition*, Visit> visits{{&start, Visit::Open}};
    struct Step {
        KytClassDefinition* from;
        std::vector<KytClassLink*> links;
        std::size_t next = 0;
    };
    std::vector<Step> path{{&start, start.GetClassLinks()}};
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.links.size()) {
            visits[step.from] = Visit::Done;
            path.pop_back();
            continue;
        }
        KytClassLink& link = *step.links[step.next++];
        if (!link.m_kept)
            continue;
        KytClassDefinition* target = link.m_kept.Peek();
        if (const auto visit = visits.find(target); visit == visits.end()) {
            visits.emplace(target, Visit::Open);
            path.push_back({target, target->GetClassLinks()});
        } else if (visit->second == Visit::Open) {
            link.Keep(nullptr);
        }
    }
}
