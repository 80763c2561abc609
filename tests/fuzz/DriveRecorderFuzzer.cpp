#include "drive/cd/SectorModes.h"
#include "platform/system/Event.h"
#include "tests/fuzz/FuzzedDrive.h"
#include "tests/fuzz/FuzzedHost.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <list>

// Every method and routine of every recorder driver, in any order and with arbitrary cue sheets. The drive either
// answers anything at all, or is the simulated recorder, with which a write gets far. The host's buffers are on the
// heap and no larger than a host has to make them, so any overrun is seen.

namespace {

using namespace drive;
using support::Bytes;

constexpr int kMostCalls = 40;
constexpr int kMostSectors = 4;
constexpr int kHighestDriver = 11;

/// After so many commands the simulated recorder fails everything, or one lead-out would use up a second.
constexpr int kMostCommands = 200;

class Host : support::FuzzedHost
{
public:
    Host(FuzzedDataProvider& input, Ref<ICDRDevice> recorder) : FuzzedHost(input), recorder(std::move(recorder)) {}

    void callAnyMethod()
    {
        constexpr std::array kGroups{&Host::look,     &Host::setCueSheet,  &Host::setWriteMode,     &Host::takeStep,
                                     &Host::takeStep, &Host::writeSectors, &Host::callSingleMethod, &Host::makeRequest};
        (this->*input.PickValueInArray(kGroups))();
    }

private:
    void look()
    {
        const auto layout = std::make_unique<TDiscLayout>();
        const auto speeds = std::make_unique<TSpeedList>();
        const auto caps = std::make_unique<TDriverCaps>();
        caps->SpeedList = input.ConsumeBool() ? speeds.get() : nullptr;
        // clang-format off
        switch (upTo(3)) {
        case 0: recorder->ReadDiscLayout(layout.get(), byte()); break;
        case 1: recorder->GetDriverInfo(caps.get()); break;
        case 2: recorder->GetCapabilities(std::make_unique<TReaderCaps>().get()); break;
        default: recorder->GetTrackInfo(byte(), std::make_unique<TTrackEntry>().get(), byte()); break;
        }
        // clang-format on
        if (speeds->Count > kMaxSpeeds || layout->TrackCount > kMaxCueSheetTracks)
            std::abort();
    }

    /// What a cue sheet points to stays until the end, as a host has to keep it.
    template <class Element>
    Element* keep(std::size_t count)
    {
        return reinterpret_cast<Element*>(kept.emplace_back(count * sizeof(Element), byte()).data());
    }

    TCueSheetTrack anyTrack(std::uint8_t usualNumber, std::int32_t usualStart)
    {
        const auto usually = [&](std::int32_t usual) { return input.ConsumeBool() ? number() : usual; };
        TCueSheetTrack track{.TrackNr = static_cast<std::uint8_t>(usually(usualNumber)),
                             .SectorMode = anyMode(),
                             .Ctrl = byte(),
                             .ISRCCodeValid = input.ConsumeBool(),
                             .NumOfIndexs = static_cast<std::uint8_t>(usually(0)),
                             .PreGapLength = static_cast<std::uint16_t>(usually(150)),
                             .PostGapLength = static_cast<std::uint16_t>(usually(0)),
                             .TrackStart = usually(usualStart),
                             .TrackLength = usually(kMostSectors)};
        if (input.ConsumeBool())
            track.IndexArray = keep<std::int32_t>(track.NumOfIndexs);
        return track;
    }

    void setCueSheet()
    {
        const auto sheet = std::make_unique<TCueSheet>();
        sheet->NumOfTracks = input.ConsumeBool() ? byte() : upTo(3);
        sheet->ONP = byte();
        sheet->DiscType = byte();
        sheet->WriteFlags = byte();
        sheet->UPCCode = input.ConsumeBool() ? keep<char>(sizeof(TUpc)) : nullptr;
        if (input.ConsumeBool()) {
            const auto length = static_cast<std::uint16_t>(number());
            auto* block = keep<std::uint8_t>(4 + length);
            support::writeField({block, 2}, 0, 2, length);
            sheet->CDText = block;
        }

        // A few tracks are chosen freely and the rest repeat the last, which makes a long sheet cheap to ask for.
        const int chosen = 1 + upTo(3);
        std::int32_t start = -150;
        for (int i = 0; i < std::ssize(sheet->Tracks); ++i) {
            const TCueSheetTrack& track = sheet->Tracks[i] = i < chosen ? anyTrack(i + 1, start) : sheet->Tracks[i - 1];
            start = track.TrackStart + track.PreGapLength + track.TrackLength + track.PostGapLength;
        }
        recorder->SetCueSheet(sheet.get());
    }

    void setWriteMode() { recorder->SetWriteMode(byte(), byte(), static_cast<WriteMode>(upTo(6)), 0); }

    void takeStep()
    {
        const auto result = std::make_unique<std::intptr_t>();
        support::WriteRoutines(*recorder).proc(static_cast<WriteStep>(upTo(14)),
                                               input.ConsumeBool() ? nullptr : result.get());
    }

    void writeSectors()
    {
        const TSectorMode mode = anyMode();
        const SectorModeInfo* info = FindSectorMode(mode);
        const int count = upTo(kMostSectors);
        const std::uint32_t byteCount = count * (info ? info->Size() : kUserDataSize);
        const std::int32_t lba = number();

        Bytes buffer(count * kPWSectorSize, byte());
        std::vector<TSectorStatus> statuses(input.ConsumeBool() ? count : 0);
        for (TSectorStatus& status : statuses)
            status.Status = static_cast<SectorStatus>(upTo(3));

        const support::WriteRoutines routines(*recorder);
        routines.build(lba, mode, buffer.data(), byteCount, 0, statuses.data(), 0);
        routines.write(lba, mode, buffer.data(), byteCount, event.handle(), request.get(), upTo(1), 0, 0);
        recorder->ShouldRetry(request.get());
    }

    void callSingleMethod()
    {
        // clang-format off
        switch (upTo(7)) {
        case 0: recorder->RepairTrack(number()); break;
        case 1: recorder->CloseTrack(number()); break;
        case 2: recorder->Fixate(byte(), byte()); break;
        case 3: recorder->Erase(byte()); break;
        case 4: recorder->Rezero(); break;
        case 5: recorder->ApplyReadSpeed(byte()); break;
        case 6: recorder->DetectPreGap(number()); break;
        default: recorder->ReadBufferCapacity(std::make_unique<TBufferCapacity>().get()); break;
        }
        // clang-format on
    }

    void makeRequest()
    {
        using enum RequestCode;
        constexpr auto kRequests = std::to_array<std::pair<RequestCode, std::size_t>>({
            {GetPage30Value, sizeof(TPage30Request)},
            {Format, sizeof(TFormatRequest)},
            {GetFormatProgress, sizeof(TFormatProgress)},
            {GetFormatEstimate, sizeof(TFormatEstimate)},
            {ApplySpeeds, sizeof(TSpeedRequest)},
            {CheckMinimumFirmware, sizeof(TFirmwareRequest)},
            {GetVarioRec, sizeof(TGetSettingRequest)},
            {SetVarioRec, sizeof(TSetSettingRequest)},
            {GetAudioMaster, sizeof(TGetSettingRequest)},
            {SetAudioMaster, sizeof(TSetSettingRequest)},
            {GetVendorStatus, sizeof(TVendorStatusRequest)},
            {DecodeSense, sizeof(TDeviceRequest)},
        });
        const auto [code, size] = input.PickValueInArray(kRequests);
        Bytes record(size);
        for (std::uint8_t& field : std::span(record).subspan(sizeof(TDeviceRequest)))
            field = byte();
        auto* header = reinterpret_cast<TDeviceRequest*>(record.data());
        header->Code = code;
        recorder->WriterRequest(header);
    }

    Ref<ICDRDevice> recorder;
    std::list<Bytes> kept;
    sys::Event event;
    std::unique_ptr<SRB_ExecSCSICmd> request = std::make_unique<SRB_ExecSCSICmd>();
};

/// Any driver, with any of the values that change its course. Without an entry the drive is probed.
void storeAnyEntry(FuzzedDataProvider& input, const std::string& key)
{
    support::RegistryValues values = {{"Driver", input.ConsumeIntegralInRange<std::uint32_t>(0, kHighestDriver)}};
    for (const char* name :
         {"WriteType", "WriteDataModeType", "TAOPauseSupport", "SAOCDTextSupport", "DAOCDTextSupport",
          "AudioMasterSupport", "VarioRecSupport", "UI", "CDInfoType", "DriveType"})
        values[name] = input.ConsumeIntegralInRange<std::uint32_t>(0, 4);
    values["RAWSectorModeSupport"] = input.ConsumeBool() ? 0x3CC0000U : 0x1440000U;
    values["MinimumFW"] = input.ConsumeRandomLengthString(6);
    support::storeInDatabase(key, values);
}

std::unique_ptr<support::Target> anySimulatedDrive(FuzzedDataProvider& input)
{
    using enum support::Profile;
    constexpr std::array kProfiles{
        CdR, CdRw, DdcdRw, DvdR, DvdRw, DvdRwOverwrite, DvdRam, DvdPlusRw, DvdPlusR, DvdPlusRDoubleLayer};
    support::DriveModel model = support::recorderModel();
    model.hasVendorCommands = model.hasUnderrunPage = true;
    model.hasBlockDescriptor = input.ConsumeBool();

    auto drive =
        std::make_unique<support::SimulatedDrive>(model, support::quickBlank(input.PickValueInArray(kProfiles)));
    drive->stopLogging();
    drive->failWhen([](const support::Command&) { return true; }, support::sense::kMediumNotPresent,
                    support::Target::kAlways, kMostCommands);
    return drive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const support::CleanDriveRegistry registry;
    const bool isSimulated = input.ConsumeBool();
    if (input.ConsumeBool())
        storeAnyEntry(input, isSimulated ? support::kRecorderKey : R"(Writer\________________________)");

    const auto target = isSimulated ? anySimulatedDrive(input) : std::make_unique<support::FuzzedDrive>(input);
    support::AspiBus bus;
    bus.addAdapter(0, {.targetCount = 1});
    bus.attach(*target);
    const support::AspiLayer layer(bus);

    support::DriveLibrary library;
    if (library.start({.Flags = kInitSpeedLists}) != InitResult::Done)
        std::abort();
    const auto recorder = library.device<ICDRDevice>();
    if (!recorder)
        return 0;

    Host host(input, recorder);
    for (int call = 0; call < kMostCalls && input.remaining_bytes() > 0; ++call)
        host.callAnyMethod();
    return 0;
}
