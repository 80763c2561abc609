#pragma once

#include "drive/device/CDRomDevice.h"
#include "drive/device/recorder/CueSheet.h"
#include "drive/device/recorder/GapSectors.h"
#include "drive/device/recorder/HostRoutines.h"

namespace drive {

/// Blocks that the library writes itself, waiting for the drive.
struct BlockRun
{
    std::int32_t lba;
    std::size_t blockSize;
    std::size_t count;
    ConstByteSpan buffer; ///< begins with the blocks
    bool isLast = false;
};

// Format types
constexpr std::uint8_t kFormatFull = 0x00;
constexpr std::uint8_t kFormatQuickGrow = 0x13;
constexpr std::uint8_t kFormatQuick = 0x15;
constexpr std::uint8_t kFormatDvdPlusRw = 0x26;

/// The descriptor of FORMAT UNIT.
struct FormatDescriptor
{
    std::int32_t blocks;
    std::uint8_t type;
    std::uint32_t parameter;
    bool certify = true;
};

/// The sectors of a DVD+RW or a single-layer DVD+R.
constexpr std::int32_t kDvdPlusCapacity = 2295104;

/// Where the file systems of CDs and DVDs begin.
constexpr std::int32_t kVolumeDescriptorSector = 16;

// Blanking types, which requests and `Erase` also use for the two kinds of format
constexpr std::uint8_t kEraseFull = 0;
constexpr std::uint8_t kEraseQuick = 1;

// `TFormatEstimate`
constexpr std::uint32_t kProgressFullScale = 0xFFFF;
constexpr std::uint32_t kCdBlankSeconds = 4800;
constexpr std::uint32_t kDvdFormatSeconds = 5400;

/// Fills in what every driver begins its capability record with, for CD media.
void NameDriver(TDriverCaps& caps, std::uint16_t version, std::string_view name);

/// The base of the recorder drivers. The methods of `ICDRDevice` are described there.
///
/// The host drives a write itself. `SetWriteMode` installs three of the driver's methods: a mode procedure, which the
/// host calls step by step, and a sector builder and a sector writer, through which it passes its sectors. A fourth,
/// the write routine, takes the sectors that the procedure makes up.
class TCDRDevice : public TCDRomDevice
{
public:
    using TWriteRoutine = bool (TCDRDevice::*)(const BlockRun& blocks);

    TCDRDevice(const DriveIdentity& identity, const TDriverInfo* entry);

    std::string GetDatabaseKey() const override;

    // What drivers serve

    virtual Result GetDriverInfo(TDriverCaps& /*caps*/) { return Result::NotPossible; }
    virtual Result RepairTrack(std::uint8_t /*track*/) { return Result::NotPossible; }
    virtual Result CloseTrack(std::uint8_t /*track*/) { return Result::NotPossible; }
    virtual Result Fixate(std::uint8_t /*discType*/, bool /*openNext*/) { return Result::NotPossible; }
    virtual Result Erase(std::uint8_t /*kind*/) { return Result::NotPossible; }
    virtual bool ShouldRetry(const SRB_ExecSCSICmd& /*request*/) { return false; }

    /// Where the host's `Fixate` comes in. Nothing is closed while the write is held, as `WriteHold` says.
    Result HostFixate(std::uint8_t discType, bool openNext)
    {
        return IsWriteHeld() ? Result::NotPossible : Fixate(discType, openNext);
    }

    /// Keeps a copy and goes back to its first track. A sheet that counts more tracks than it can hold, or that numbers
    /// a track or an index as no CD can, is refused, and leaves none to be written.
    virtual Result SetCueSheet(const TCueSheet& sheet);

    /// Stores the speed and the test-write flag, and installs the procedure and the writer of the mode's number. A mode
    /// without them leaves routines that refuse.
    virtual Result SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode);

    /// Where the host's `SetWriteMode` comes in. A mode that is refused, or that fails on the way, leaves every routine
    /// of the object refusing, whenever the host fetched it, and the host's closing too, until a mode is taken.
    Result HostSetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode)
    {
        hold = WriteHold::ModeRefused; // and so it stays when the mode throws
        const Result result = SetWriteMode(speed, test, mode);
        hold = result == Result::Done ? WriteHold::Open : WriteHold::ModeRefused;
        return result;
    }

    /// Where each step of the host's procedure comes in. A first step that fails, or throws, holds the write until a
    /// first step is taken: otherwise the drive would write under whatever parameters it was left with, for real where
    /// the host asked for a test. 23 at the first step lets the write go on, as some drives need not take a page.
    template <class Step>
    Result HostStep(WriteStep step, const Step& call)
    {
        if (!TakesStep(step))
            return Result::NotPossible;
        if (step != WriteStep::Begin)
            return call();
        hold = WriteHold::BeginRefused; // and so it stays when the step throws
        const Result result = call();
        if (hold == WriteHold::BeginRefused && (result == Result::Done || result == Result::StepNotServed))
            hold = WriteHold::Open;
        return result;
    }

    /// Whether the host's sector builder and writer, and its closing, refuse.
    bool IsWriteHeld() const { return hold != WriteHold::Open; }

    TModeProc GetModeProc() const { return modeProc; }
    TSectorBuilder GetSectorBuilder() const { return sectorBuilder; }
    TSectorWriter GetModeWriter() const { return modeWriter; }

    Result ReadBufferCapacity(TBufferCapacity& capacity);
    virtual Result WriterRequest(TDeviceRequest& request);

    // The write routines. All but the one with a control byte send again for as long as `ShouldRetry` says.

    /// Leaves the address to the drive.
    bool WriteNextSectors(const BlockRun& blocks);
    bool WriteSectorsAt(const BlockRun& blocks);

    /// Tells the drive in the control byte whether more is to come. Blocks of 2332 bytes count as 2336.
    bool WriteSectorsControl(const BlockRun& blocks);
    bool WriteStreamE1(const BlockRun& blocks);

    /// Writes through the installed write routine, 13 sectors at a time, and stops at the first refusal.
    Result WriteGapSectors(const GapSectors& gap);

    // The packet cache gathers 2048-byte sectors into whole packets. What goes into the sectors of a packet that the
    // host leaves out depends on the medium, as `RestOfPacket` says.

    void OpenPacketCache(std::int32_t packetSize);
    void ClosePacketCache();

    /// A packet is written when another is needed, so the last one stays in the cache.
    Result WritePacketed(std::int32_t lba, ConstByteSpan sectors);

    /// Writes the packet in the cache, unless the drive already has it as it is.
    Result FlushPacket();

    /// At the end of a track. Tracks follow each other without regard to packets, and a disc that takes each packet
    /// once must not have zeros written where the next track's sectors go: a packet whose rest would be blank stays in
    /// the cache, held, when its last sector from the host lies before `lastTrack`, where the body of the last track
    /// begins, and a later track may still fill it. Any other is flushed.
    Result EndTrackPacket(std::int64_t lastTrack);

    /// Writes the packet that the end of a track held, if the cache still has one. Other sectors stay unwritten.
    Result FlushHeldPacket();

    /// Whether the last packet write of `WritePacketed` or `FlushPacket` failed before anything went to the drive, as
    /// what the disc holds in the rest of the packet could not be read.
    bool IsPacketRestUnread() const { return packet.isRestUnread; }

    // Speeds

    /// Finds the write speeds by asking for each multiple of single speed, then restores the speeds that were set.
    void GetModePageSpeeds(TSpeedList& list);
    Result ApplySpeeds(TSpeedRequest& request);

    // The vendor page that switches buffer-underrun protection

    bool HasPage30();
    std::uint16_t GetPage30Value();
    bool SetPage30Switch(bool on);

    // Blanking and formatting

    /// Whether the sector in which file systems begin can be read, and is all zeros.
    bool IsSector16Blank();

    Result FormatMedium(const TFormatRequest& request);
    Result GetFormatProgress(TFormatProgress& progress);
    Result GetFormatEstimate(TFormatEstimate& estimate) const;

protected:
    /// What becomes of the sectors of a packet that the host has not handed over.
    enum class PacketRest : std::uint8_t
    {
        Blank,     ///< nothing is recorded there, so they go out as zeros
        Recorded,  ///< the drive takes whole packets only, so they are read from the disc first
        Untouched, ///< the drive takes single blocks, so only the host's sectors go out
    };

    /// Asked for each packet that the host has not filled, before it is written.
    virtual PacketRest RestOfPacket(std::int32_t /*start*/) { return PacketRest::Blank; }

    // The routines of track at once, disc at once and raw. No driver has any for the other three modes.

    virtual Result ModeProc0(WriteStep step, std::intptr_t& result) { return UnservedProc(step, result); }
    virtual Result ModeProc2(WriteStep step, std::intptr_t& result) { return UnservedProc(step, result); }
    virtual Result ModeProc3(WriteStep step, std::intptr_t& result) { return UnservedProc(step, result); }
    virtual Result ModeWriter0(const WriteRequest& request) { return UnservedWriter(request); }
    virtual Result ModeWriter2(const WriteRequest& request) { return UnservedWriter(request); }
    virtual Result ModeWriter3(const WriteRequest& request) { return UnservedWriter(request); }

    Result UnservedProc(WriteStep /*step*/, std::intptr_t& /*result*/) { return Result::NotPossible; }
    Result UnservedWriter(const WriteRequest& /*request*/) { return Result::NotPossible; }
    Result UnservedBuilder(const SectorBatch& /*sectors*/) { return Result::NotPossible; }
    Result NoSectorBuilder(const SectorBatch& /*sectors*/) { return Result::Done; }

    /// The builder for drives that take Mode2Mixed at 2332 bytes, and data sectors with a sub-channel unscrambled, as
    /// their encoder scrambles them. Other modes are left alone.
    Result CompactMode2Sectors(const SectorBatch& sectors);

    /// `Install<&TAcmeWriter::ModeProc2, &TAcmeWriter::ModeWriter2>()`
    template <auto Proc, auto Writer>
    void Install()
    {
        modeProc = {&CallModeProc<Proc>, this};
        modeWriter = {&CallSectorWriter<Writer>, this};
    }

    template <auto Builder>
    void InstallBuilder()
    {
        sectorBuilder = {&CallSectorBuilder<Builder>, this};
    }

    /// Leaves every routine and the host's closing refusing, as a refused `SetWriteMode` does, until a mode is taken.
    void RefuseMode() { hold = WriteHold::ModeRefused; }

    /// Comes before a mode installs its routines, so that whatever it leaves out refuses. Otherwise the last mode's
    /// procedure and writer would take sectors that are shaped for another.
    void InstallUnserved()
    {
        Install<&TCDRDevice::UnservedProc, &TCDRDevice::UnservedWriter>();
        InstallBuilder<&TCDRDevice::UnservedBuilder>();
    }

    /// How a sector writer ends: puts the command into the host's block and submits it without waiting.
    Result Submit(const WriteRequest& request, const Cdb& cdb, ConstByteSpan data) const;

    /// The same with WRITE(10) of the built sectors.
    Result SubmitWrite10(const WriteRequest& request, std::int32_t lba, SectorSizes sizes) const;

    /// Throws when all tracks are done.
    const TCueSheetTrack& CurrentTrack() const { return TrackAt(cueSheet, currentTrack); }

    /// With `immediate` the drive answers at once and works on.
    bool Blank(std::uint8_t type, bool immediate = true);

    // These three start a format and do not wait for it.
    bool FormatUnit(const FormatDescriptor& descriptor);
    bool FormatDvdPlusRw();
    bool FormatDvdRam();

    /// Asks with REQUEST SENSE whether a format is still running, and yields its progress if so.
    std::optional<std::uint16_t> PollFormat();

    TCueSheet cueSheet{};
    std::size_t currentTrack = 0; ///< counts from 0; the procedures move it on
    std::uint8_t writeSpeed = 0;
    bool testWrite = false; ///< a host may pass any value but 0 for true
    TWriteRoutine writeRoutine = nullptr;

    /// Where generated sectors are built, a chunk at a time.
    static constexpr std::size_t kStagedSectors = 13;
    std::array<std::uint8_t, kStagedSectors * kPWSectorSize> staging{};

private:
    struct PacketCache
    {
        std::vector<std::uint8_t> bytes; ///< one packet; none while the cache is closed
        std::vector<bool> given;         ///< by sector: the host has handed it over
        std::optional<std::int32_t> start;
        bool unwritten = false;
        bool isRestUnread = false;
        bool isHeld = false; ///< by the end of a track, with a blank rest
    };

    bool SendWithRetries(const Cdb& cdb, ConstByteSpan data);
    Result FlushPacketAs(std::optional<PacketRest> rest);
    bool WritePacket(std::int32_t start, std::optional<PacketRest> rest);
    bool ReadRestOfPacket(std::int32_t start);
    bool WriteGivenSectors(std::int32_t start);
    std::optional<ModePage> SensePage30();
    Result CheckMinimumFirmware(TFirmwareRequest& request) const;

    /// How much of a write the host's routines still reach. A failed first step leaves the cleanup steps to the host,
    /// since they are what it calls after a failure; a refused mode leaves it nothing to clean up.
    enum class WriteHold : std::uint8_t
    {
        Open,         ///< every routine calls its driver
        ModeRefused,  ///< the last `SetWriteMode` was refused, or the medium has since changed under it: all refuse
        BeginRefused, ///< the first step failed: only it, `Flush` and `Cancel` call the driver
    };

    bool TakesStep(WriteStep step) const
    {
        switch (hold) {
        case WriteHold::Open:
            return true;
        case WriteHold::BeginRefused:
            return step == WriteStep::Begin || step == WriteStep::Flush || step == WriteStep::Cancel;
        default:
            return false;
        }
    }

    TModeProc modeProc;
    TSectorBuilder sectorBuilder;
    TSectorWriter modeWriter;
    PacketCache packet;
    WriteHold hold = WriteHold::Open;
};

inline Cdb Write10(std::int32_t lba, std::size_t count)
{
    return Cdb10(Op::Write10).Be32(2, lba).Be16(7, count);
}

/// The vendor command that takes the data of a whole disc as one stream.
inline Cdb WriteStream(std::size_t byteCount)
{
    constexpr Op kWriteStream{0xE1};
    return Cdb12(kWriteStream).Be32(6, byteCount);
}

} // namespace drive
