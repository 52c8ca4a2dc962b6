// The one listener list of the engine and the game (a button's click, a relay's contacts):
// the two ways of calling it differ only in what a listener's exception does.
#include "support/EngineFixture.h"

#include "engine/core/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class EventTest : public testsupport::EngineFixture {};

TEST_F(EventTest, InvokeLogsAFailingListenerAndGoesOnWhileInvokePassingErrorsStopsAndRethrows) {
    std::vector<std::string> calls;
    Event<int> ev;
    ev.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    ev.AddListener([&](int) {
        calls.push_back("failing");
        throw std::runtime_error("boom");
    });
    ev.AddListener([&](int v) { calls.push_back("last " + std::to_string(v)); });

    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "failing", "last 1"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in an event listener: boom"));

    calls.clear();
    EXPECT_THROW(ev.InvokePassingErrors(2), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "failing"})) << "the listener after the failure ran";
}

} // namespace
} // namespace engine
