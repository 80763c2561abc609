#include "drive/scsi/AspiLayer.h"

#include "drive/scsi/Srb.h"
#include "platform/system/Event.h"
#include "platform/system/native/ProvidedModule.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/ScriptedTarget.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

using namespace support;

class AspiLayers : public testing::Test
{
protected:
    ~AspiLayers() override { UnloadAspiLayer(); }

    AspiBus bus;
};

TEST_F(AspiLayers, FallsBackToTheOtherUnlessForbidden)
{
    EXPECT_EQ(LoadAspiLayer(0), AspiLoadResult::BothFailed);

    const AspiLayer wnaspi(bus);
    EXPECT_EQ(LoadAspiLayer(0x1001), AspiLoadResult::NotFound);
    EXPECT_EQ(LoadAspiLayer(2), AspiLoadResult::Unusable);
    EXPECT_THROW(QueryAdapterCount(), std::runtime_error);

    EXPECT_EQ(LoadAspiLayer(0xFFFF2001), AspiLoadResult::Loaded);
    EXPECT_FALSE(IsAsapiLayer());
}

TEST_F(AspiLayers, TellsWhyALayerIsUnusable)
{
    const sys::ProvidedModule withoutEntryPoints("ASAPI.DLL", {});
    const AspiLayer failing(bus);
    bus.failSupportQuery(SrbStatus::Aborted);

    EXPECT_EQ(LoadAspiLayer(0x1001), AspiLoadResult::EntryPointMissing);
    EXPECT_EQ(LoadAspiLayer(0x1000), AspiLoadResult::Unusable);
    EXPECT_EQ(LoadAspiLayer(0), AspiLoadResult::BothFailed);
}

TEST_F(AspiLayers, StaysWithTheWorkingOneWhenALaterLoadFails)
{
    bus.addAdapter(0);
    const AspiLayer asapi(bus, AspiLayer::kAsapi);
    ASSERT_EQ(LoadAspiLayer(0), AspiLoadResult::Loaded);
    ASSERT_EQ(LoadAspiLayer(0x1000), AspiLoadResult::NotFound);

    EXPECT_TRUE(IsAsapiLayer());
    EXPECT_EQ(QueryAdapterCount(), 1);
}

TEST_F(AspiLayers, WaitsForARequestThatCompletesLaterEvenAfterAStraySignal)
{
    SRB_ExecSCSICmd request{};
    ScriptedTarget target;
    target.handle({op::kReadCapacity}, [&](const Command& command) {
        sys::Event::signal(request.SRB_PostProc);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        command.answer(Bytes{42});
    });
    bus.attach(target);
    bus.completeLater();
    const AspiLayer layer(bus);
    LoadAspiLayer(0);

    std::array<std::uint8_t, 8> reply{};
    request = MakeSrbIn(Cdb10(Op::ReadCapacity), reply);
    AddressSrb(request, {});
    SendAndWait(request);
    EXPECT_TRUE(Succeeded(request));
    EXPECT_EQ(reply[0], 42);
}

} // namespace
} // namespace drive
