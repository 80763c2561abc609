#include "tests/support/drive/mmc/Recording.h"

#include <algorithm>

namespace support::mmc {
namespace {

constexpr std::size_t kEntrySize = 8;
constexpr std::uint8_t kLeadOutTrack = 0xAA;
constexpr std::uint8_t kMainForm = 0x3F;
constexpr std::uint8_t kSubchannelFromHost = 0x40;

enum class Adr
{
    Position = 1,
    Catalogue = 2,
    Isrc = 3
};

/// A data form of the main channel: how many bytes the host sends per sector, and where in them the part lies that the
/// drive does not make itself. `Form1` stands for both XA forms.
struct DataForm
{
    std::uint8_t code;
    SectorType type;
    std::size_t size;
    std::size_t bodyOffset;
};

constexpr DataForm kDataForms[] = {
    {0x00, SectorType::Audio, 2352, 0},     {0x01, SectorType::Audio, 0, 0},    {0x10, SectorType::Mode1, 2048, 0},
    {0x11, SectorType::Mode1, 2352, 16},    {0x14, SectorType::Mode1, 0, 0},    {0x20, SectorType::Form1, 2336, 0},
    {0x21, SectorType::Form1, 2352, 16},    {0x24, SectorType::Form1, 0, 0},    {0x30, SectorType::Formless, 2336, 0},
    {0x31, SectorType::Formless, 2352, 16}, {0x34, SectorType::Formless, 0, 0},
};

void check(bool condition)
{
    require(condition, sense::kInvalidFieldInParameters);
}

const DataForm& dataFormOf(ByteView entry)
{
    const auto* form = std::ranges::find(kDataForms, entry[3] & kMainForm, &DataForm::code);
    check(form != std::end(kDataForms));
    return *form;
}

/// A stretch of the program area in one data form.
struct Stretch
{
    const DataForm* form;
    bool hasSubchannel;
};

/// What a cue sheet describes.
struct SessionPlan
{
    std::string catalogue;
    bool hasCdText = false;
    std::vector<Track> tracks;
    std::map<int, Stretch> stretches;
    int leadOut = 0;
};

/// Reads a cue sheet entry by entry and refuses any that is out of order or at odds with the medium.
class CueSheetParser
{
public:
    explicit CueSheetParser(const Medium& target) : medium(target) {}

    SessionPlan parse(ByteView sheet)
    {
        require(sheet.size() % kEntrySize == 0, sense::kParameterListLengthError);
        for (; !sheet.empty(); sheet = sheet.subspan(kEntrySize)) {
            check(!hasLeadOut);
            take(sheet.first(kEntrySize));
        }
        check(hasLeadOut);
        return plan;
    }

private:
    void take(ByteView entry)
    {
        switch (static_cast<Adr>(entry[0] & 0x0F)) {
        case Adr::Catalogue:
            check(!hasLeadIn);
            plan.catalogue.append(entry.begin() + 1, entry.end());
            return;
        case Adr::Isrc:
            check(entry[1] == nextTrackNumber());
            isrc.append(entry.begin() + 2, entry.end());
            return;
        case Adr::Position:
            if (!hasLeadIn)
                return takeLeadIn(entry);
            return entry[1] == kLeadOutTrack ? takeLeadOut(entry) : takeIndex(entry);
        }
        check(false);
    }

    void takeLeadIn(ByteView entry)
    {
        check(entry[1] == 0 && entry[2] == 0 && dataFormOf(entry).size == 0);
        check(plan.catalogue.empty() || (plan.catalogue.size() == 14 && plan.catalogue.back() == 0));
        plan.catalogue = plan.catalogue.substr(0, 13);
        plan.hasCdText = (entry[3] & kSubchannelFromHost) != 0;
        hasLeadIn = true;
    }

    void takeIndex(ByteView entry)
    {
        const int lba = addressIn(entry);
        const DataForm& form = dataFormOf(entry);
        const auto control = static_cast<std::uint8_t>(entry[0] >> 4);
        check(form.size > 0 && (form.type != SectorType::Audio) == ((control & kDataControl) != 0));

        if (entry[1] == nextTrackNumber()) {
            check(entry[1] <= 99 && entry[2] <= (plan.tracks.empty() ? 0 : 1) && (isrc.empty() || isrc.size() == 12));
            endTrack(lba);
            plan.tracks.push_back({.number = entry[1], .control = control, .type = form.type, .pauseStart = lba});
            plan.tracks.back().isrc.swap(isrc);
        } else {
            check(!plan.tracks.empty() && entry[1] == plan.tracks.back().number && entry[2] == index + 1);
        }

        index = entry[2];
        if (index == 1)
            plan.tracks.back().start = lba;
        else if (index > 1)
            plan.tracks.back().indices.push_back(lba);
        plan.stretches[lba] = {&form, (entry[3] & kSubchannelFromHost) != 0};
    }

    void takeLeadOut(ByteView entry)
    {
        plan.leadOut = addressIn(entry);
        check(!plan.tracks.empty() && entry[2] == 1 && dataFormOf(entry).size == 0 && plan.leadOut <= medium.capacity);
        check(plan.tracks.front().start >= medium.nextTrackStart());
        endTrack(plan.leadOut);
        hasLeadOut = true;
    }

    void endTrack(int lba)
    {
        if (plan.tracks.empty())
            return;
        check(index >= 1);
        plan.tracks.back().end = lba;
    }

    /// Times rise, and the first is where the session's first pause must begin.
    int addressIn(ByteView entry) const
    {
        check(entry[6] < 60 && entry[7] < 75);
        const int lba = addressOf(entry.subspan(5));
        check(plan.stretches.empty() ? lba == medium.nextTrackStart() - kStandardPause
                                     : lba > plan.stretches.rbegin()->first);
        return lba;
    }

    int nextTrackNumber() const { return medium.nextTrackNumber() + static_cast<int>(plan.tracks.size()); }

    const Medium& medium;
    SessionPlan plan;
    std::string isrc;
    int index = 0;
    bool hasLeadIn = false;
    bool hasLeadOut = false;
};

class SessionAtOnce : public Recording
{
public:
    SessionAtOnce(const Medium& medium, WriteParameters page, SessionPlan session)
        : Recording(session.hasCdText ? medium.nextLeadInStart() : session.tracks.front().pauseStart, session.leadOut),
          parameters(std::move(page)), plan(std::move(session))
    {}

    void finish(Medium& medium) override
    {
        if (nextAddress() != plan.leadOut)
            return abandon(medium);
        for (const Track& track : plan.tracks)
            medium.addTrack(track);
        medium.closeSession(parameters.sessionFormat, parameters.allowsNextSession);
        if (!plan.catalogue.empty())
            medium.catalogue = plan.catalogue;
        if (plan.hasCdText)
            medium.cdText = decodeCdText(leadInSymbols);
    }

private:
    bool isLeadIn(int lba) const { return lba < plan.tracks.front().pauseStart; }
    const Stretch& stretchAt(int lba) const { return std::prev(plan.stretches.upper_bound(lba))->second; }

    std::size_t blockSize(int lba) const override
    {
        if (isLeadIn(lba))
            return kSubchannelBytes;
        return stretchAt(lba).form->size + (stretchAt(lba).hasSubchannel ? kSubchannelBytes : 0);
    }

    // The drive makes P and Q from the cue sheet whatever the host sends, so a host's sub-channel is not kept. A whole
    // data sector goes to the disc as it is, EDC and parity included.
    void record(Medium& medium, int lba, ByteView block) override
    {
        if (isLeadIn(lba))
            return append(leadInSymbols, block);

        const DataForm& form = *stretchAt(lba).form;
        const ByteView body = block.first(form.size).subspan(form.bodyOffset);
        if (form.size == kSectorBytes && form.type != SectorType::Audio)
            medium.frames[lba] = verbatimFrame(block.first(kSectorBytes), false);
        else if (form.type == SectorType::Audio)
            medium.frames[lba] = {form.type, Bytes(body.begin(), body.end())};
        else if (form.type == SectorType::Form1)
            medium.frames[lba] = xaFrame(lba, body);
        else
            medium.frames[lba] = {form.type, encodeSector(form.type, lba, body)};
    }

    WriteParameters parameters;
    SessionPlan plan;
    Bytes leadInSymbols;
};

} // namespace

std::unique_ptr<Recording> startCueSheet(const Medium& medium, const WriteParameters& parameters, ByteView cueSheet)
{
    return std::make_unique<SessionAtOnce>(medium, parameters, CueSheetParser(medium).parse(cueSheet));
}

} // namespace support::mmc
