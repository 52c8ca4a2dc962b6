/*
 * Forwards to the owning GameObject, so these calls need an attached component: owner is null
 * until then.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name; }
bool Component::CompareTag(const std::string& tag) const { return owner->CompareTag(tag); }

} // namespace engine
