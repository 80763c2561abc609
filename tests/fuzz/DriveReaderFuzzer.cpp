#include "drive/device/CDRomDevice.h"
#include "tests/fuzz/FuzzedDrive.h"
#include "tests/fuzz/FuzzedHost.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/library/DriveLibrary.h"
#include "tests/support/drive/library/DriveRegistry.h"

// Start-up and every method of a reader, with arbitrary replies from the drive and arbitrary numbers from the host. The
// host's buffers are on the heap and exactly as large as they have to be, so any overrun is seen.

namespace {

using namespace drive;
using support::Bytes;

constexpr int kMostCalls = 24;
constexpr int kMostSectors = 4;

class Host : support::FuzzedHost
{
public:
    Host(FuzzedDataProvider& input, Ref<ICDRomDevice> reader) : FuzzedHost(input), reader(std::move(reader)) {}

    void callAnyMethod()
    {
        constexpr std::array kGroups{&Host::callBlockMethod,   &Host::callSetupMethod, &Host::callLayoutMethod,
                                     &Host::callSingleCommand, &Host::readSectors,     &Host::makeReaderRequest};
        (this->*input.PickValueInArray(kGroups))();
    }

private:
    void callBlockMethod()
    {
        Bytes list(byte());
        TSenseArea sense{};
        TSenseText text{.Header = {.Code = RequestCode::DecodeSense}, .Sense = sense.data()};
        TLastSrbRequest last{.Header = {.Code = RequestCode::GetLastSrb}};
        // clang-format off
        switch (upTo(11)) {
        case 0: reader->Lock(); break;
        case 1: reader->Unlock(); break;
        case 2: reader->AsapiRequest(byte()); break;
        case 3: reader->TestUnitReady(); break;
        case 4: reader->Rezero(); break;
        case 5: reader->ModeSelect6(list.data(), list.size()); break;
        case 6: reader->ModeSense6(list.data(), list.size(), byte()); break;
        case 7: reader->ModeSelect10(list.data(), list.size()); break;
        case 8: reader->ModeSense10(list.data(), list.size(), byte()); break;
        case 9: reader->Eject(); break;
        case 10: reader->Load(); break;
        default: reader->DeviceRequest(&last.Header); break;
        }
        // clang-format on
        reader->GetLastSense(&sense);
        reader->DeviceRequest(&text.Header);
    }

    void callSetupMethod()
    {
        const auto speeds = std::make_unique<TSpeedList>();
        const auto caps = std::make_unique<TReaderCaps>();
        caps->SpeedList = input.ConsumeBool() ? speeds.get() : nullptr;
        // clang-format off
        switch (upTo(6)) {
        case 0: reader->GetCapabilities(caps.get()); break;
        case 1: reader->GetMaxReadSpeed(); break;
        case 2: reader->SelectSpeedMethod(upTo(8)); [[fallthrough]];
        case 3: reader->ApplyReadSpeed(byte()); break;
        case 4: reader->SetErrorRecovery(byte()); break;
        case 5: reader->GetErrorRecovery(); break;
        default: reader->TestBlockLengthSelect(); break;
        }
        // clang-format on
        if (speeds->Count > kMaxSpeeds)
            std::abort();
    }

    void callLayoutMethod()
    {
        if (input.ConsumeBool())
            layout->TrackCount = byte();
        // clang-format off
        switch (upTo(5)) {
        case 0: reader->ReadDiscLayout(layout.get(), byte()); break;
        case 1: reader->GetTrackInfo(byte(), track.get(), byte()); break;
        case 2: reader->DetectPreGap(number()); break;
        case 3: reader->DetectPostGap(number(), number()); break;
        case 4: reader->AdjustTrackLengths(layout.get(), byte()); break;
        default: reader->NormalizeDiscLayout(layout.get()); break;
        }
        // clang-format on
    }

    void callSingleCommand()
    {
        const std::size_t textSize = byte();
        // clang-format off
        switch (upTo(11)) {
        case 0: reader->ReadUPC(std::make_unique<TUpc>().get()); break;
        case 1: reader->ReadISRC(byte(), std::make_unique<TIsrc>().get()); break;
        case 2: reader->ReadTOC(Bytes(kTocSize).data()); break;
        case 3: reader->ReadTOCBuffer(Bytes(kTocSize).data()); break;
        case 4: reader->ReadCDTextTOC(textSize, Bytes(textSize).data()); break;
        case 5: reader->Seek(number()); break;
        case 6: reader->ReadPosition(Bytes(kPositionSize).data()); break;
        case 7: reader->ReadHeader(number(), Bytes(kHeaderReplySize).data()); break;
        case 8: reader->PlayAudio(number(), number()); break;
        case 9: reader->PlayAudioMSF(number(), number()); break;
        case 10: reader->PlayAudio12(number(), number()); break;
        default: reader->PauseResume(number()); break;
        }
        // clang-format on
    }

    void readSectors()
    {
        reader->SelectReadMode(nullptr, anyMode());
        TReadSectorsProc read;
        reader->GetReadRoutine(&read);

        const TSectorMode mode = anyMode();
        const int count = upTo(kMostSectors);
        if (read)
            read(number(), count, mode, Bytes(count * ReadSizeOf(mode).value_or(0)).data());
    }

    /// An input that runs out on the way gives zeros, and those make a request that has work to do.
    void makeReaderRequest()
    {
        constexpr std::array kWorkingCodes{RequestCode::ReadTrackSectors, RequestCode::RepairSectors,
                                           RequestCode::BuildPreGapSubchannel, RequestCode::SelectReadMode};
        constexpr std::array kRawModes{TSectorMode::AudioPQ, TSectorMode::AudioPW, TSectorMode::Mode1PQ,
                                       TSectorMode::Mode2PW, TSectorMode::Mode2Raw};
        const bool any = input.ConsumeBool();
        const auto code = any ? static_cast<RequestCode>(9 + upTo(8)) : input.PickValueInArray(kWorkingCodes);
        const TSectorMode mode = any ? anyMode() : input.PickValueInArray(kRawModes);
        const auto area = static_cast<TrackArea>(upTo(3));
        const int count = kMostSectors - upTo(kMostSectors);
        // From one below the mode's size, which is to be refused, to a little above it; 0 stands for the size.
        const auto size = static_cast<int>(ReadSizeOf(mode).value_or(0));
        const int stride = input.ConsumeBool() ? 0 : std::max(size - 1 + upTo(3), 0);
        Bytes buffer(count * (stride != 0 ? stride : size));
        std::vector<TSectorStatus> statuses(count);

        TTrackEntry entry{.Number = 1, .Start = -150, .PreGap = 150, .PostGap = 150};
        if (input.ConsumeBool())
            entry = {.Number = byte(), .Start = number(), .PreGap = number(), .PostGap = number()};
        const std::int32_t endingThePause = entry.Start + entry.PreGap - count;

        TReaderRequest request{.Header = {.Code = code},
                               .Track = &entry,
                               .Area = area,
                               .SectorMode = static_cast<std::uint32_t>(mode),
                               .SectorSize = static_cast<std::uint32_t>(stride),
                               .SectorCount = count,
                               .Position = input.ConsumeBool() ? number() : endingThePause,
                               .Buffer = buffer.data(),
                               .Flags = byte(),
                               .Statuses = statuses.data()};
        if (code == RequestCode::RepairSectors) {
            for (TSectorStatus& status : statuses)
                status.Status = static_cast<SectorStatus>(upTo(3));
            std::ranges::fill(buffer, byte());
        }
        reader->ReaderRequest(&request.Header);
    }

    Ref<ICDRomDevice> reader;
    std::unique_ptr<TDiscLayout> layout = std::make_unique<TDiscLayout>();
    std::unique_ptr<TTrackEntry> track = std::make_unique<TTrackEntry>();
};

/// An entry for a drive whose INQUIRY texts are all zeros.
void storeAnyEntry(FuzzedDataProvider& input)
{
    constexpr std::array kRoutines{0U, 8U, 40U, 190U, 212U, 216U};
    support::RegistryValues values;
    for (const char* name : {"ReadDataMode1", "ReadDataMode2", "ReadAudio"}) {
        if (input.ConsumeBool())
            values[name] = input.PickValueInArray(kRoutines);
    }
    for (const char* name : {"UseBCDFormat", "ReadPauseSupport", "ReadPQOffsetCDDA", "ReadPWOffset1"}) {
        if (input.ConsumeBool())
            values[name] = input.ConsumeIntegral<std::uint32_t>();
    }
    support::storeInDatabase(R"(Reader\________________________)", values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const support::CleanDriveRegistry registry;
    if (input.ConsumeBool())
        storeAnyEntry(input);

    support::FuzzedDrive target(input);
    support::AspiBus bus;
    bus.addAdapter(0, {.identifier = input.ConsumeRandomLengthString(16), .targetCount = 1});
    bus.attach(target, {}, input.ConsumeIntegral<char>());
    const bool asapi = input.ConsumeBool();
    const support::AspiLayer layer(bus, asapi ? support::AspiLayer::kAsapi : support::AspiLayer::kWnaspi);

    support::DriveLibrary library;
    if (library.start({.Flags = input.ConsumeIntegral<std::uint8_t>()}) != InitResult::Done)
        std::abort();
    if (library.devices()->GetCount() == 0)
        return 0;

    Host host(input, library.device());
    for (int call = 0; call < kMostCalls && input.remaining_bytes() > 0; ++call)
        host.callAnyMethod();
    return 0;
}
