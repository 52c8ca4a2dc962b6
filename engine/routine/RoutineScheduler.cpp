/*
 * Drives stacks of coroutines: an entry holds a root routine and the children being awaited, and
 * only the innermost frame is resumed. Start runs the first step at once, Tick later drives the
 * entries whose wait is over, and Drive keeps going until the top frame suspends on a wait or the
 * stack is empty. Kill marks an entry done without erasing it; Tick prunes afterwards, so stopping
 * a routine does not shift the entries a loop is walking.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreContext.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries) Kill(*e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.driving) {
        // A frame cannot be destroyed while it runs; Drive finishes the stop.
        e.stopRequested = true;
        return;
    }
    // Innermost first, so a child's frame is gone before that of the parent awaiting it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.done = true;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->host = host;
    entry->stack.push_back(routine.Release());
    // Entries are held by pointer, so `e` survives the vector growing when the first step starts
    // further routines.
    Entry* e = entry.get();
    entries.push_back(std::move(entry));
    Drive(*e);
    return e->done ? RoutineHandle{} : RoutineHandle{e->id};
}

void RoutineScheduler::Drive(Entry& e) {
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        e.driving = true;
        h.resume();
        e.driving = false;
        if (e.stopRequested) {
            Kill(e);
            return;
        }
        auto& p = h.promise();
        // An exception in a child ends the whole stack; it is logged here and not passed on to the
        // awaiting parent.
        if (p.exception) {
            try {
                std::rethrow_exception(p.exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in a routine step: ") + ex.what());
            } catch (...) {
                Log::Error("Unknown exception in a routine step");
            }
            Kill(e);
            return;
        }
        if (h.done()) {
            e.stack.pop_back();
            h.destroy();
            continue; // the parent resumes at once
        }
        if (p.pendingChild) {
            Routine::Handle child = p.pendingChild;
            // Cleared so that the parent, resumed after the child finishes, does not appear to
            // await it again.
            p.pendingChild = nullptr;
            e.stack.push_back(child);
            continue; // the child's first step runs at once
        }
        return; // suspended on a wait
    }
    e.done = true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.stack.back().promise().wait;
    const TimeState& t = CoreContext::Current().time;
    // A wait begun in frame 7 is not ready before frame 8, even for zero seconds or a predicate
    // that is already true.
    if (t.frameCount <= w.sinceFrame) return false;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return t.time >= w.until;
    case WaitKind::RealSeconds: return t.unscaledTime >= w.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
    // An id no longer in the list counts as not running, so waiting on a finished and pruned
    // routine ends.
    case WaitKind::Routine: return !IsRunning(RoutineHandle{w.routineId});
    }
    return true;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass are appended beyond `n` and get their next step in a later
    // Tick; the second bound covers a list that shrinks meanwhile.
    size_t n = entries.size();
    for (size_t i = 0; i < n && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.done) continue;
        Component* host = e.host.Get();
        if (!host || !host->gameObject()->activeInHierarchy()) {
            Kill(e);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a routine's wait condition: ") + ex.what());
            Kill(e);
            continue;
        }
        if (ready) Drive(e);
    }
    Prune();
}

void RoutineScheduler::Prune() {
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries)
        if (e->id == handle.id && !e->done) Kill(*e);
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : entries)
        if (!e->done && e->host.Get() == host) Kill(*e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries)
        if (e->id == handle.id) return !e->done;
    return false;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries) Kill(*e);
    entries.clear();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e->done; }));
}

// The routine host of Behaviour (declared in engine/core/Behaviour.h): a behaviour's routines
// run on the current scheduler.
RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Current().Stop(handle); }
void Behaviour::StopAllCoroutines() { RoutineScheduler::Current().StopAll(this); }

} // namespace engine
