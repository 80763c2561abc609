#include "tests/drive/writers/VendorWriter/VendorRig.h"

#include "platform/system/Clock.h"
#include "platform/system/Event.h"

namespace support {

using namespace drive;

VendorRig::VendorRig(Maker maker, RegistryValues values) : trace(__FILE__, __LINE__, "Driver " + std::to_string(maker))
{
    values["Driver"] = std::uint32_t{maker};
    storeInDatabase(R"(Writer\VINTAGE_Recorder)", values);
    drive.otherwise([this](const Command& command) {
        if (dialogue)
            dialogue->serve(command);
    });
    bus.attach(drive);
    library.start();
    recorder = library.device<ICDRDevice>();
    drive.clearLog();
}

void VendorRig::expect(const std::string& text)
{
    dialogue.emplace(text);
}

void VendorRig::prepare(const CueSheet& sheet, WriteMode mode, bool isTest)
{
    dialogue.reset();
    EXPECT_EQ(recorder->SetWriteMode(2, isTest, mode, 0), Result::Done);
    EXPECT_EQ(recorder->SetCueSheet(&sheet.record), Result::Done);
    drive.clearLog();
}

SRB_ExecSCSICmd VendorRig::write(TSectorMode mode, int lba, Bytes sectors, bool isLast) const
{
    const auto byteCount = static_cast<std::uint32_t>(sectors.size());
    sectors.resize(sectors.size() * kSectorBytes / kUserBytes, 0xEE);

    const WriteRoutines routines(*recorder);
    SRB_ExecSCSICmd request{};
    sys::Event event;
    EXPECT_EQ(routines.build(lba, mode, sectors.data(), byteCount, 0, nullptr, 0), Result::Done);
    if (routines.write(lba, mode, sectors.data(), byteCount, event.handle(), &request, isLast, 0, 0) == Result::Done)
        event.wait();
    return request;
}

TDriverCaps VendorRig::caps() const
{
    TDriverCaps found{};
    EXPECT_EQ(recorder->GetDriverInfo(&found), Result::Done);
    return found;
}

Bytes swapped(ByteView bytes)
{
    Bytes result(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at)
        result[at] = bytes[at ^ 1];
    return result;
}

std::uint32_t timeTakenBy(const std::function<void()>& call)
{
    const std::uint32_t start = sys::tickCount();
    call();
    return sys::tickCount() - start;
}

} // namespace support
