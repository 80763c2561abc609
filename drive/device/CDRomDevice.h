#pragma once

#include "drive/api/Devices.h"
#include "drive/device/BlockDevice.h"
#include "drive/device/ReaderSettings.h"
#include "drive/device/TrackTable.h"

#include <chrono>

namespace drive {

/// Single speed on a CD in kB/s, rounded down from 176.4.
constexpr int kCdSpeedUnit = 176;

/// The speed in kB/s that asks a drive for the most it can do.
constexpr std::uint16_t kFastestSpeed = 0xFFFF;

/// A speed factor in kB/s. Drives round a speed down to one they have, so this errs on the high side.
constexpr std::uint16_t CdSpeedOf(int factor)
{
    return static_cast<std::uint16_t>(factor * (2 * kCdSpeedUnit + 1) / 2);
}

/// The speed factors that one mask has room for.
constexpr int kFactorsPerMask = 32;

/// The speed mask of single speed and the even speeds, up to `maximum`.
constexpr std::uint32_t EvenSpeedsUpTo(int maximum)
{
    constexpr std::uint32_t kSingleAndEven = 0xAAAAAAAB;
    return maximum < kFactorsPerMask ? kSingleAndEven & ((1U << maximum) - 1) : kSingleAndEven;
}

/// The mask of the list's speed factors, with bit 0 standing for factor `base` + 1.
std::uint32_t SpeedMask(const TSpeedList& list, int base);

/// Appends a speed that is above all in the list, while there is room.
void AppendIfFaster(TSpeedList& list, std::uint16_t speed);

/// The number of blocks that a READ FORMAT CAPACITIES reply offers for a format type; 0 when it does not offer it.
std::int32_t FindFormatCapacity(const Reply& capacities, std::uint8_t formatType);

/// The 11-byte descriptors of a full TOC.
std::vector<ReplyView> FullTocDescriptors(const Reply& fullToc);

/// The bytes per sector that the read routines deliver; none for a mode that they do not read.
std::optional<std::size_t> ReadSizeOf(TSectorMode mode);

/// The driver of every CD and DVD reader, and the base of the recorders. The methods of `ICDRomDevice` are described
/// there. Each group below has a file of its own in reader/.
class TCDRomDevice : public TBlockDevice
{
public:
    static constexpr std::uint8_t kDiscInformationSize = 34;
    static constexpr std::uint8_t kTrackInformationSize = 28;

    /// Where the driver reads back what the read probe found, which is where `GetDatabaseKey` has it kept.
    enum class Findings
    {
        UnderReaderKey, ///< of the drive's vendor and product, over whichever entry configures the driver, if any
        InEntry,        ///< a recorder's, which its entry holds
    };

    /// `entry` may be null, and is not needed after construction.
    TCDRomDevice(const DriveIdentity& identity, const TDriverInfo* entry, Findings findings = Findings::UnderReaderKey);

    ReaderSettings& Settings() { return settings; }

    /// As `DetectMediaType` last found it.
    TMediaType MediaType() const { return mediaType; }

    // Capabilities and the state of the drive

    void GetCapabilities(TReaderCaps& caps);
    void DetectMediaType();
    std::optional<ModePage> SenseCapabilities();

    /// The drive flags for the DVD writing features that GET CONFIGURATION lists.
    std::uint16_t ReadFeatureFlags();

    bool SetErrorRecovery(std::uint8_t retries);
    std::int32_t GetErrorRecovery();
    bool IsDeviceBusy();

    /// Asks again after every `interval`, for as long as it takes.
    void WaitWhileBusy(std::chrono::milliseconds interval);

    /// How far a long operation has come, of 65536; none when the drive does not tell, or says 0.
    std::optional<std::uint16_t> ReadProgressIndication();

    // Speeds: factors, or kB/s where the type is 16 bits wide

    std::int32_t GetMaxReadSpeed();
    bool ApplyReadSpeed(std::uint8_t speed) { return settings.setSpeed(*this, speed); }
    void SelectSpeedMethod(SpeedMethod method) { settings.setSpeed = SetSpeedRoutine(method); }
    bool SetCDSpeed(std::uint16_t readSpeed, std::uint16_t writeSpeed);

    /// The sizes are kB in one second.
    bool SetStreaming(std::int32_t startLba, std::int32_t endLba, std::uint32_t readSize, std::uint32_t writeSize);

    /// The capabilities page as far as its speeds.
    std::optional<ModePage> SenseSpeeds();

    /// Sets the speeds and reads back what the drive has made of them, with three attempts at each.
    std::optional<ModePage> TrySpeeds(std::uint16_t readSpeed, std::uint16_t writeSpeed);

    void ReadSpeedList(TSpeedList& list);

    /// The 16-byte write-speed descriptors of GET PERFORMANCE, from byte 8. None also when there are too many to
    /// believe.
    std::optional<Reply> ReadWriteSpeedDescriptors();
    void GetPerformanceWriteSpeeds(TSpeedList& list);

    /// What single speed is on the current medium, given one of the drive's speeds for it.
    std::uint16_t SpeedUnit(std::uint16_t speed) const;

    // The disc layout

    virtual Result ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags);

    /// None for a number outside the table.
    std::optional<TTrackEntry> GetTrackInfo(std::uint8_t number, std::uint32_t flags);

    /// The number that the disc gives the track with this number in the last layout.
    std::uint8_t DiscTrackNumber(std::uint8_t number) const { return tracks.DiscNumber(number); }

    void AdjustTrackLengths(const TDiscLayout& layout, std::uint32_t flags);
    void NormalizeDiscLayout(TDiscLayout& layout);

    // Gaps: found by reading, or worked out by rule. Each is taken off the length of the track that held it.

    virtual void DetectPreGap(int index);
    void DetectPostGap(int lastIndex, int index);
    void CalcPreGap(int index);
    void CalcPostGap(int lastIndex, int index);

    // Sectors

    bool SelectReadMode(TSectorMode mode);

    /// What `SelectReadMode` chose last.
    std::optional<ReadRoutine> CurrentRoutine() const { return currentRoutine; }

    /// Reads `count` sectors to the start of `buffer`, which has room for them.
    Result ReadSectors(ReadRoutine routine, std::int32_t lba, std::size_t count, TSectorMode mode, ByteSpan buffer);

    /// The same with the current routine. While there is none, no mode is served.
    Result ReadSectors(std::int32_t lba, std::size_t count, TSectorMode mode, ByteSpan buffer);

    bool SetBlockLength(std::uint16_t length, std::uint8_t density);
    bool TestBlockLengthSelect();

    /// Serves a request whose code is one of the reader's.
    Result ReaderRequest(TDeviceRequest& request);

    // Single commands

    bool ReadTOC(std::span<std::uint8_t, kTocSize> toc);

    /// Asks for the full TOC in the way that older drives know as well.
    std::optional<Reply> ReadFullTOC(std::uint16_t size);

    bool ReadCDTextTOC(ByteSpan buffer);
    bool ReadUPC(TUpc& upc);
    bool ReadISRC(std::uint8_t track, TIsrc& isrc);

    /// The last LBA at byte 0 and the block length at byte 4.
    std::optional<Reply> ReadCapacity();

    bool Seek(std::int32_t lba);
    bool ReadPosition(std::span<std::uint8_t, kPositionSize> position);
    bool ReadHeader(std::int32_t lba, std::span<std::uint8_t, kHeaderReplySize> header);
    bool PlayAudio(std::int32_t lba, std::uint16_t length);
    bool PlayAudio12(std::int32_t lba, std::int32_t length);
    bool PlayAudioMSF(std::int32_t lba, std::int32_t length);
    bool PauseResume(bool resume);
    std::optional<Reply> ReadFormatCapacities();
    std::optional<Reply> ReadATIP();
    std::optional<Reply> ReadDiscInformation(std::uint8_t size = kDiscInformationSize);
    std::optional<Reply> ReadTrackInformation(std::uint16_t track, std::uint8_t size = kTrackInformationSize);
    std::optional<Reply> GetConfiguration(std::uint16_t size);

    /// The current profile, from the header of GET CONFIGURATION.
    std::optional<std::uint8_t> ReadCurrentProfile();

protected:
    /// How every layout reader begins: two TEST UNIT READY to clear pending conditions, then up to four that count.
    bool AwaitReady();

    /// Determines both gaps of a track when the layout flags ask for that, in the way that they ask.
    void DetermineGaps(int lastIndex, int index, std::uint32_t flags);

    ReaderSettings settings;
    TrackTable tracks;
    TMediaType mediaType = TMediaType::CdRom;

    /// The path of the database entry that the driver was made from; empty when there was none.
    std::string entryKeyPath;

private:
    void ReadSpeedCapabilities(const ModePage& page, TSpeedList* hostList);
    TMediaType ClassifyMedium();

    void ReadSessions(int lastTrack);
    void EnterTrack(int number, ReplyView descriptor, std::int32_t length);

    void DeterminePreGap(int index, std::uint32_t flags);
    void DeterminePostGap(int lastIndex, int index, std::uint32_t flags);
    bool CanReadSector(std::int32_t lba, TSectorMode mode);
    std::int32_t MeasurePause(TTrackEntry& track, std::int32_t limit);
    std::int32_t StepBackOverUnreadable(TTrackEntry& track, std::optional<std::int32_t> giveUpBeyond);

    bool SelectBlockLength(TSectorMode mode, const ClassSettings& classSettings);

    std::optional<ReadRoutine> currentRoutine;

    /// As of the last capability query that the drive answered.
    TMediaType reportedMediaType = TMediaType::CdRom;
};

} // namespace drive
