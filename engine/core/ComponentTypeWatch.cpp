#include "engine/core/ComponentTypeWatch.h"

#include "engine/core/Component.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::vector<ComponentTypeWatch::Matcher> matchers;
    struct Entry {
        uint64_t mask = 0;
        size_t known = 0; // matchers already asked about this class
    };
    // Keyed by the class's type_info object: hashing its address is far cheaper than its
    // name, and a second object for one class (another library) only costs a second entry.
    std::unordered_map<const std::type_info*, Entry> byClass;
};

Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

int ComponentTypeWatch::Watch(Matcher matches) {
    Registry& r = Reg();
    if (r.matchers.size() >= 64) return -1;
    r.matchers.push_back(matches);
    count = static_cast<uint32_t>(r.matchers.size());
    return static_cast<int>(count - 1);
}

uint64_t ComponentTypeWatch::MaskOf(const Component& c) {
    Registry& r = Reg();
    Registry::Entry& e = r.byClass[&typeid(c)];
    // A class's answer never changes; only types watched since it was last seen are asked.
    for (; e.known < r.matchers.size(); ++e.known)
        if (r.matchers[e.known](c)) e.mask |= uint64_t{1} << e.known;
    return e.mask;
}

} // namespace engine
