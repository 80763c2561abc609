#include "tests/drive/writers/VendorWriter/Makers.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <map>

// The vendor drivers against a drive that accepts most commands and answers them with anything. Their layout readers
// and their writes are long chains of commands, of which the recorder fuzzer's drive seldom lets many through.

namespace {

using namespace drive;
using namespace support;

/// Mostly repeats its last reply to a command, so that a walk over 99 sessions or tracks costs the input little. Fails
/// everything once the input has run out, which ends every wait and every search.
class FuzzedDrive
{
public:
    explicit FuzzedDrive(FuzzedDataProvider& input) : input(input) {}

    void operator()(const Command& command)
    {
        constexpr std::uint8_t kReadTrackInfo = 0xE5;
        constexpr std::uint8_t kNewReplyFrom = 0xC0;
        constexpr std::uint8_t kRefuseFrom = 0xF8;
        constexpr std::size_t kLongestReply = 96;

        require(input.remaining_bytes() > 0, sense::kMediumNotPresent);
        const auto choice = input.ConsumeIntegral<std::uint8_t>();
        if (choice >= kRefuseFrom)
            throw Refusal{{.key = sense::kWriteError.key, .asc = input.ConsumeIntegral<std::uint8_t>()}};
        if (command.direction != Direction::In)
            return;

        Bytes& reply = replies[{command.cdb[0], command.data.size()}];
        if (reply.empty() || choice >= kNewReplyFrom)
            reply = input.ConsumeBytes<std::uint8_t>(std::min(command.data.size(), kLongestReply));
        command.answer(reply);

        // Track information is taken only when it begins with its own length, which chance seldom hits.
        if (command.cdb[0] == kReadTrackInfo && choice < kNewReplyFrom)
            command.data[0] = static_cast<std::uint8_t>(command.data.size() - 1);
    }

private:
    FuzzedDataProvider& input;

    /// By operation code and length
    std::map<std::pair<std::uint8_t, std::size_t>, Bytes> replies;
};

void readLayout(FuzzedDataProvider& input, ICDRDevice& recorder)
{
    const auto layout = std::make_unique<TDiscLayout>();
    recorder.ReadDiscLayout(layout.get(), input.ConsumeIntegral<std::uint8_t>());
    if (layout->TrackCount > kMaxTrackNumber || layout->SessionCount > kMaxTrackNumber)
        std::abort();
}

void burnDisc(FuzzedDataProvider& input, ICDRDevice& recorder)
{
    using enum TSectorMode;
    constexpr std::array kModes{Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Mode1Raw, Audio, AudioPW};

    DiscPlan plan{.start = -1, .cdTextPacks = cdTextPacks(input.ConsumeIntegralInRange(0, 1000))};
    for (int left = input.ConsumeIntegralInRange(1, 2); left > 0; --left)
        plan.tracks.push_back({.mode = input.PickValueInArray(kModes), .length = 1, .preGap = 1, .postGap = 1});
    burn(recorder, CueSheet(plan), static_cast<WriteMode>(input.ConsumeIntegralInRange(0, 2)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const CleanDriveRegistry registry;
    storeInDatabase(R"(Writer\VINTAGE_Recorder)", {{"Driver", std::uint32_t{input.PickValueInArray(kMakers)}},
                                                   {"CDInfoType", input.ConsumeIntegralInRange(0U, 1U)},
                                                   {"DAOCDTextSupport", 1U},
                                                   {"ISRCReadSupport", 1U},
                                                   {"UPCReadSupport", 1U}});

    ScriptedTarget target("VINTAGE", "Recorder");
    target.stopLogging();
    AspiBus bus;
    bus.addAdapter(0, {.targetCount = 1});
    bus.attach(target);
    const AspiLayer layer(bus);
    DriveLibrary library;
    library.start();
    const auto recorder = library.device<ICDRDevice>();

    target.otherwise(FuzzedDrive(input));
    if (input.ConsumeBool())
        burnDisc(input, *recorder);
    else
        readLayout(input, *recorder);
    recorder->Fixate(input.ConsumeIntegral<std::uint8_t>(), input.ConsumeBool());
    return 0;
}
