#include "platform/system/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace sys {
namespace {

TEST(Event, LetsOneWaitThroughForEachSignal)
{
    Event event;
    Event::signal(event.handle());
    event.wait();

    std::atomic<bool> signalledAgain = false;
    std::jthread signaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        signalledAgain = true;
        Event::signal(event.handle());
    });
    event.wait();
    EXPECT_TRUE(signalledAgain);
}

} // namespace
} // namespace sys
