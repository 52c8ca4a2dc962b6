/*
 * Keeps one process-wide table from type name to factory, where a second registration of a name
 * replaces the first.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
} // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory) { Table()[type] = std::move(factory); }

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& type) {
    auto it = Table().find(type);
    // Points into the map; std::map entries stay put, so registering further types leaves the
    // pointer valid.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Table()) out.push_back(name);
    return out;
}

} // namespace engine
