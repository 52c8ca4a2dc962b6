#include "game/analytics/SocialSdkFrameHook.h"

#include "engine/time/Time.h"
#include "game/analytics/SocialSdk.h"

namespace game {

void SocialSdkFrameHook::PostLateUpdate() {
    // The hook outlives a test's reset of the singletons; it must not recreate one.
    if (SocialSdk::HasInstance()) SocialSdk::Instance().OnFrame(engine::Time::frameCount());
}

} // namespace game
