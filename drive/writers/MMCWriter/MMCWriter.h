#pragma once

#include "drive/cd/CDText.h"
#include "drive/cd/Subchannel.h"
#include "drive/device/CDRDevice.h"
#include "drive/writers/MMCWriter/MMCSettings.h"
#include "drive/writers/MMCWriter/MediumInformation.h"
#include "drive/writers/MMCWriter/WriteParameters.h"

#include <memory>

namespace drive {

struct RawSession;

/// The driver of every recorder that follows the MMC standard, for CDs and all recordable DVDs. The headings below name
/// the files.
class TMMCWriter final : public TCDRDevice
{
public:
    /// What the probe enters as `Driver`.
    static constexpr std::int32_t kDriverNumber = 0;

    TMMCWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    /// Finds out what an unknown drive accepts, writes that into its empty entry and makes the driver from it. Null
    /// for a drive that is no recorder.
    static std::unique_ptr<TMMCWriter> CreateProbe(const DriveIdentity& identity, TDriverInfo& entry);

    /// Ejects the medium and loads it again.
    Result Rezero() override;
    Result ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags) override;

    Result GetDriverInfo(TDriverCaps& caps) override;
    Result SetCueSheet(const TCueSheet& sheet) override;
    Result SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode) override;
    Result RepairTrack(std::uint8_t track) override;
    Result CloseTrack(std::uint8_t track) override;
    Result Fixate(std::uint8_t discType, bool openNext) override;
    Result Erase(std::uint8_t kind) override;
    bool ShouldRetry(const SRB_ExecSCSICmd& request) override;
    Result WriterRequest(TDeviceRequest& request) override;

private:
    /// How often a drive that works on by itself is asked whether it is done.
    static constexpr std::chrono::milliseconds kPollInterval{1500};

    /// The sectors of one error-correction block, in which DVDs are written.
    static constexpr std::int32_t kDvdPacketSize = 16;

    enum class CloseFunction : std::uint8_t
    {
        Track = 1,
        Session = 2,
        Disc = 3,
        DvdPlusRDisc = 5
    };

    // MMCWriter: the choice of routines, and what the procedures share

    void InstallCdRoutines(WriteMode mode);
    void InstallAtOnceRoutines(WriteMode mode);
    void InstallCueSheetRoutines();
    void InstallDvdRoutines(WriteMode mode);
    void SetWriteSpeed(std::uint8_t speed);

    /// Whether the medium can take a test write. Elsewhere drives ignore the test bit and write for real.
    bool CanSimulate();

    /// The steps that every CD procedure which writes a session in one go serves alike.
    Result CommonAtOnceStep(WriteStep step, std::intptr_t& result);
    Result GiveLeadLengths(std::intptr_t& result);

    std::uint8_t TestOption() const { return testWrite ? kOptionTestWrite : 0; }
    std::uint8_t ProtectionOption() const { return WantsUnderrunProtection(cueSheet) ? kOptionUnderrunProtection : 0; }
    void SetUnderrunSwitch();

    /// None unless the cue sheet has CD-Text and the drive can write it.
    std::optional<CDTextLeadIn> PrepareCDTextLeadIn() const;

    /// Whether a command failed because the medium or the drive did. Drives differ in the flushes and closings that
    /// they accept, so any other refusal of those is let pass.
    bool Broke(bool succeeded) const;

    /// False when the flush broke.
    bool FlushAndWait(bool longCommand = false);

    // Capabilities

    void DescribeSpeeds(TDriverCaps& caps, const ModePage& page);
    void DescribeCdModes(TDriverCaps& caps, bool canTestWrite) const;
    void DescribeDvdModes(TDriverCaps& caps, bool canTestWrite);

    // TrackAtOnce

    Result ModeProc0(WriteStep step, std::intptr_t& result) override;
    Result BeginTrackAtOnce(const TCueSheetTrack& track, std::intptr_t& start);
    Result EndTrackAtOnce(const TCueSheetTrack& track);
    Result ModeWriter0(const WriteRequest& request) override;
    Result WriteSectors12(const WriteRequest& request);

    // SessionAtOnce

    Result ModeProc2(WriteStep step, std::intptr_t& result) override;
    Result BeginCueSheetWrite();
    bool SelectSessionAtOnce();
    Result WriteCDTextLeadIn(CDTextLeadIn& text);
    TSectorMode CueSheetModeOf(const SectorBatch& sectors) const;
    Result PrepareCueSheetSectors(const SectorBatch& sectors);
    Result ModeWriter2(const WriteRequest& request) override;
    Result WriteStreamSectorsE1(const WriteRequest& request);

    // VendorTable

    Result VendorTableProc(WriteStep step, std::intptr_t& result);
    Result BeginVendorTableWrite();
    bool SelectVendorTableParameters();
    Result FinishVendorTableWrite();
    Result BuildVendorRawSectors(const SectorBatch& sectors);
    Result WriteRawSectorsNoAddress(const WriteRequest& request);

    // RawWriting

    Result ModeProc3(WriteStep step, std::intptr_t& result) override;
    Result BeginRawWrite();
    std::optional<std::int32_t> FindRawSessionStart();
    Result WriteRawGap(GapSectors gap);
    Result FinishRawWrite();
    Result WriteRawLeadIn(const RawSession& session);
    Result WriteRawLeadOut(std::int32_t start);
    template <class Build>
    Result WriteRawRun(std::int32_t lba, std::int32_t count, std::optional<CDTextLeadIn> text, Build build);
    std::size_t RawSectorSize() const { return rawWithPW ? kPWSectorSize : kPQSectorSize; }
    std::optional<SectorSizes> RawSizesOf(TSectorMode mode) const;
    Result BuildRawSectors(const SectorBatch& sectors);
    Result ModeWriter3(const WriteRequest& request) override;

    // DvdWriting

    Result DvdRwProc(WriteStep step, std::intptr_t& result);
    Result DvdPlusRwProc(WriteStep step, std::intptr_t& result);
    Result DvdPlusRProc(WriteStep step, std::intptr_t& result);
    Result DvdRDiscAtOnceProc(WriteStep step, std::intptr_t& result);
    Result DvdRIncrementalProc(WriteStep step, std::intptr_t& result);
    Result NoStepProc(WriteStep /*step*/, std::intptr_t& /*result*/) { return Result::Done; }
    /// False when the drive did not take the page.
    bool BeginDvdRwWrite(bool test);
    bool BeginDvdPlusRwWrite(bool test);
    void SetLayerBreak();
    Result BeginDvdRWrite(WriteType type, std::uint8_t options, std::int32_t reservation);
    Result CommonDvdStep(WriteStep step, Result unserved);
    Result FinishDvdWrite(bool fixate);
    Result CancelDvdRWrite();
    Result WritePacketedSectors(const WriteRequest& request);
    PacketRest RestOfPacket(std::int32_t start) override;
    Result WriteDvdRamSectors(const WriteRequest& request);

    /// None when the drive cannot even read the page.
    std::optional<WriteParameters> DvdRwParameters(bool test);
    /// False when the page cannot even be read. A drive that refuses it may still take the sectors.
    bool SelectDvdRwParameters(bool test);

    // Fixation

    /// Starts the closing and waits until the drive has done it.
    bool Close(CloseFunction function);
    bool SelectSessionFormat(std::uint8_t discType, bool openNext);
    void CloseOpenTracks();
    bool FixateCd(std::uint8_t discType, bool openNext);
    bool FixateDvdR(std::uint8_t discType, bool openNext);
    bool FixateDvdPlusR(bool openNext);

    // Erasing

    Result EraseDvdPlusRw(std::uint8_t kind);
    Result QuickEraseDvdPlusRw();
    Result WriteZeros();
    Result FormatRequest(const TFormatRequest& request);
    Result BlankCdRwRequest(const TFormatRequest& request);
    Result FormatDvdPlusRwRequest(const TFormatRequest& request);
    Result FormatDvdRamRequest(const TFormatRequest& request);
    Result FormatDvdRwRequest(const TFormatRequest& request);
    Result QuickFormatDvdRw(bool withZeros);

    // Requests

    Result FormatProgressRequest(TFormatProgress& request);
    Result FormatEstimateRequest(TFormatEstimate& request) const;
    Result GetVarioRecRequest(TGetSettingRequest& request);
    Result SetVarioRecRequest(const TSetSettingRequest& request);
    Result GetAudioMasterRequest(TGetSettingRequest& request) const;
    Result SetAudioMasterRequest(const TSetSettingRequest& request);
    Result VendorStatusRequest(TVendorStatusRequest& request);

    // DiscLayout

    bool SettleAndTestReady();
    Result ReadMediumLayout(TDiscLayout& layout, std::uint32_t flags);
    Result ReadCdLayout(TDiscLayout& layout, std::uint32_t flags);
    void ReadCdTracks(TDiscLayout& layout, std::uint32_t flags);
    void ReadCdFreeSpace(TDiscLayout& layout);

    const MMCSettings mmc;
    bool hasUnderrunSwitch = false;
    bool audioMasterOn = false;

    /// A speed factor, as the last `GetDriverInfo` found it.
    int maxWriteSpeed = 0;

    /// The last `ReadDiscLayout` met a CD that understates its capacity, and can only be written in one go.
    bool leadOutPatched = false;

    /// The session that is written at once is to be followed by another. Choosing a mode with a cue sheet, or one for
    /// DVD-R, decides this; raw writing and rewritable DVDs go by the last such choice.
    bool sessionOpen = false;

    TLeadLengths leadLengths{};

    // Settled at the start of a write
    bool rawWithPW = true;
    bool rawFirstSession = false;
    std::int32_t vendorLeadOutLength = 0;
};

} // namespace drive
