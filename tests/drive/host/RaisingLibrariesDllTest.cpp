#include "tests/support/drive/AspiBus.h"
#include "tests/support/drive/SimulatedDrive.h"
#include "tests/support/drive/library/DriveLibrary.h"
#include "tests/support/drive/library/DriveRegistry.h"
#include "tests/support/drive/standin/StandIn.h"

#include <windows.h>
#include <gtest/gtest.h>

// The ASPI layer and the changer library fail with exceptions of the system's, which no C++ handler sees.

namespace drive {
namespace {

class RaisingLibraries : public testing::Test
{
protected:
    RaisingLibraries()
    {
        current = this;
        bus.attach(reader, {}, 'E');
    }

    ~RaisingLibraries() override { current = nullptr; }

    static std::uint32_t raise()
    {
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        return 0;
    }

    static std::uint32_t supportInfo() { return current->supportQueryRaises ? raise() : current->bus.supportInfo(); }

    static std::uint32_t send(SrbCommand* request)
    {
        return *request == current->raisingCommand ? raise() : current->bus.send(request);
    }

    /// The changer library is never unloaded, so for the tests that follow it just refuses to start.
    static std::uint32_t startChangers() { return current && current->changerLibraryRaises ? raise() : 0; }

    static inline RaisingLibraries* current = nullptr;

    bool supportQueryRaises = false;
    bool changerLibraryRaises = false;
    std::optional<SrbCommand> raisingCommand;
    support::CleanDriveRegistry registry;
    support::SimulatedDrive reader{{}, support::audioDisc()};
    support::AspiBus bus;
    support::StandIn layer{"WNASPI32.DLL",
                           {{"GetASPI32SupportInfo", reinterpret_cast<void*>(&supportInfo)},
                            {"SendASPI32Command", reinterpret_cast<void*>(&send)}}};
    support::DriveLibrary library;
};

TEST_F(RaisingLibraries, EndStartUpWithTheResultOfTheStepThatTheyAreIn)
{
    supportQueryRaises = true;
    EXPECT_EQ(library.start(), InitResult::NoAspiLayer);
    supportQueryRaises = false;

    raisingCommand = SrbCommand::AdapterInquiry;
    EXPECT_EQ(library.start(), InitResult::Failed);
    raisingCommand.reset();

    const support::StandIn changers("DSCJUKE.DLL", {{"InitJukeLibrary", reinterpret_cast<void*>(&startChangers)}});
    changerLibraryRaises = true;
    EXPECT_EQ(library.start(), InitResult::Failed);
}

TEST_F(RaisingLibraries, CostADriveOnlyItsLetterOrTheCallInProgress)
{
    raisingCommand = SrbCommand::GetDiskInfo;
    ASSERT_EQ(library.start(), InitResult::Done);
    const auto device = library.device();
    EXPECT_EQ(device->GetDeviceRecord()->DriveLetter, 0);

    TDiscLayout layout{};
    raisingCommand = SrbCommand::ExecuteScsi;
    EXPECT_FALSE(device->TestUnitReady());
    EXPECT_EQ(device->ReadDiscLayout(&layout, 0), Result::Exception);
    raisingCommand.reset();
    EXPECT_EQ(device->ReadDiscLayout(&layout, 0), Result::Done);
}

} // namespace
} // namespace drive
