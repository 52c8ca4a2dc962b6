// The progression screens over the app package copied into the test's asset folder (the
// test copies the package in its SetUp, after this fixture's), started from the package's
// own start scene, with presses through the input path.
#pragma once

#include "AppPackageCopy.h"
#include "game/screens/ProgressScreenFixture.h"

namespace e2e {

class AppPackageFlowFixture : public testsupport::ProgressScreenFixture {
protected:
    void Configure(engine::EngineOptions& /*options*/) override { CopyAppSettings(assets); }
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        // The start scene's start-up object brings the routine host; the fixture's own
        // would make it a duplicate, and the duplicate check takes the whole object away.
        engine::Object::DestroyImmediate(game::CoDelegator::Instance().gameObject());
    }
    /// Taps a button and lets the windows' animations finish.
    void TapAndSettle(const engine::Component* c) {
        Tap(c);
        StepSeconds(0.4f);
    }
};

} // namespace e2e
