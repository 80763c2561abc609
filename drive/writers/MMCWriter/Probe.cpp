// Finds out what an unknown drive accepts, by offering it write parameters and reading back what it has kept.

#include "drive/writers/MMCWriter/MMCWriter.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;

/// One way of writing, as the write parameters page puts it.
struct Offer
{
    WriteType writeType;
    DataBlockType blockType;
    std::uint8_t trackMode;
    std::optional<std::size_t> blockLength; ///< none: the page goes without block descriptor
};

constexpr Offer kTrackAtOnce{WriteType::TrackAtOnce, DataBlockType::Mode1, kTrackModeData, kUserDataSize};
constexpr Offer kDiscAtOnce{WriteType::SessionAtOnce, DataBlockType::Raw, 0, std::nullopt};
constexpr Offer kRawWithPQ{WriteType::Raw, DataBlockType::RawWithPQ, 0, kPQSectorSize};
constexpr Offer kRawWithPW{WriteType::Raw, DataBlockType::RawWithPackedPW, 0, kPWSectorSize};

enum class Extra
{
    None,
    UnderrunProtection,
    TestWrite,
    MultiSession
};

bool IsBecomingReady(const Sense& sense)
{
    constexpr std::array kPassing = {kBecomingReady, kFormatInProgress, kOperationInProgress, kLongWriteInProgress};
    switch (sense.KeyWithoutFlags()) {
    case SenseKey::NotReady:
        return sense.asc == 0 || (sense.asc == kAscNotReady && std::ranges::count(kPassing, sense.ascq) != 0);
    case SenseKey::IllegalRequest:
        return sense.asc == kAscIllegalModeForTrack;
    case SenseKey::UnitAttention:
        return sense.asc == kAscInsufficientTime;
    default:
        return false;
    }
}

/// The drive as long as nothing is known about it.
class RecorderProbe : public TCDRDevice
{
public:
    RecorderProbe(const DriveIdentity& identity, TDriverInfo& entry) : TCDRDevice(identity, nullptr), entry(entry) {}

    bool IsRecorder()
    {
        constexpr std::uint8_t kWritesAnyMedium = 0x33; // CD-R, CD-RW, DVD-R or DVD-RAM
        constexpr auto kPatience = 15s;
        constexpr auto kInterval = 100ms;
        for (auto waited = 0ms;; waited += kInterval) {
            if (const auto page = SenseCapabilities())
                return (page->U8(3) & kWritesAnyMedium) != 0;
            if (!IsBecomingReady(LastSense()) || waited >= kPatience)
                return false;
            sys::sleepFor(kInterval);
        }
    }

    void FillEntry()
    {
        const auto found = SenseWriteParameters();
        entry.WriteInteger(kDriverName, TMMCWriter::kDriverNumber);
        for (const char* name : {kCdBurnProofName, kTaoSupportedName, kSaoSupportedName, kDaoSupportedName})
            entry.WriteBool(name, false);
        Affirm({kDirectWriteName, kDvdBurnProofName});
        entry.WriteInteger(kRawModesName, 0);

        ProbeTrackAtOnce();
        const bool hasCueSheets = ProbeDiscAtOnce();
        std::uint32_t rawModes = ProbeRaw(kRawWithPQ) ? kPQModes : 0;
        rawModes |= ProbeRaw(kRawWithPW) ? kPWModes : 0;
        entry.WriteInteger(kRawModesName, static_cast<std::int32_t>(rawModes));
        if (!hasCueSheets)
            entry.WriteInteger(kAtOnceMethodName, static_cast<std::int32_t>(AtOnceMethod::Raw));
        Restore(found);
    }

private:
    void ProbeTrackAtOnce()
    {
        if (!Keeps(kTrackAtOnce, Extra::None))
            return;
        Affirm({kTaoSupportedName});
        if (KeepsUnderrunProtection(kTrackAtOnce))
            Affirm({kCdBurnProofName});
        SetWriteParameters(kTrackAtOnce, Extra::TestWrite);
    }

    bool ProbeDiscAtOnce()
    {
        if (!Keeps(kDiscAtOnce, Extra::None))
            return false;
        Affirm({kDaoSupportedName});
        if (Keeps(kDiscAtOnce, Extra::MultiSession))
            Affirm({kSaoSupportedName});

        // No page tells of CD-Text, but drives recent enough for either kind of underrun protection have it.
        if (KeepsUnderrunProtection(kDiscAtOnce))
            Affirm({kCdBurnProofName, kSaoCdTextName, kDaoCdTextName});
        SetWriteParameters(kDiscAtOnce, Extra::TestWrite);
        if (HasPage30())
            Affirm({kSaoCdTextName, kDaoCdTextName});
        return true;
    }

    bool ProbeRaw(const Offer& offer)
    {
        if (!Keeps(offer, Extra::None))
            return false;
        if (KeepsUnderrunProtection(offer))
            Affirm({kCdBurnProofName});
        if (!SetWriteParameters(offer, Extra::TestWrite))
            entry.WriteBool(kRawTestWriteName, false);
        return true;
    }

    /// The offers end with a test write, and a drive keeps the test bit for the next write or closing that sends it no
    /// page. One that does not take its own page back is at least left without the bit.
    void Restore(std::optional<ModePage> found)
    {
        if (found && SelectPage(found->ClearHeader(3).Resize(found->SizeWithPage())))
            return;
        if (auto current = SenseWriteParameters())
            SelectPage(current->ClearHeader(3).Resize(current->SizeWithPage()).Bits(2, kOptionTestWrite, 0));
    }

    void Affirm(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            entry.WriteBool(name, true);
    }

    bool Keeps(const Offer& offer, Extra extra)
    {
        const auto page = ReadBack(offer, extra);
        return page && static_cast<WriteType>(page->U8(2) & 0x0F) == offer.writeType &&
               static_cast<DataBlockType>(page->U8(4) & 0x0F) == offer.blockType;
    }

    bool KeepsUnderrunProtection(const Offer& offer)
    {
        const auto page = ReadBack(offer, Extra::UnderrunProtection);
        return page && (page->U8(2) & kOptionUnderrunProtection) != 0;
    }

    std::optional<ModePage> ReadBack(const Offer& offer, Extra extra)
    {
        return SetWriteParameters(offer, extra) ? SenseWriteParameters() : std::nullopt;
    }

    std::optional<ModePage> SenseWriteParameters()
    {
        constexpr std::uint8_t kListSize = 68;
        return SensePage(ModeForm::Ten, kWriteParametersPage, kListSize);
    }

    /// Unlike `WriteParameters` this leaves every bit alone that it has no use for, since the drive may depend on it.
    bool SetWriteParameters(const Offer& offer, Extra extra)
    {
        auto page = SenseWriteParameters();
        if (!page)
            return false;

        page->ClearHeader(3);
        if (page->DescriptorLength() == ModePage::kBlockDescriptorSize) {
            if (offer.blockLength)
                page->List().Be32(12, *offer.blockLength);
            else
                page->WithoutBlockDescriptor();
        }
        page->Bits(2, 0x7F, static_cast<std::uint8_t>(offer.writeType))
            .Bits(2, kOptionUnderrunProtection, extra == Extra::UnderrunProtection ? 0xFF : 0)
            .Bits(2, kOptionTestWrite, extra == Extra::TestWrite ? 0xFF : 0)
            .Bits(3, 0xEF, offer.trackMode | (extra == Extra::MultiSession ? kMultiSession : 0))
            .Bits(4, 0x0F, static_cast<std::uint8_t>(offer.blockType))
            .U8(5, 0)
            .U8(8, 0)
            .Be16(14, kStandardGap);
        return SelectPage(page->Resize(page->SizeWithPage()));
    }

    TDriverInfo& entry;
};

} // namespace

std::unique_ptr<TMMCWriter> TMMCWriter::CreateProbe(const DriveIdentity& identity, TDriverInfo& entry)
{
    const auto probe = std::make_unique<RecorderProbe>(identity, entry);
    if (!probe->IsRecorder())
        return nullptr;
    probe->FillEntry();
    return std::make_unique<TMMCWriter>(identity, entry);
}

} // namespace drive
