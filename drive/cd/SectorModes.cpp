#include "drive/cd/SectorModes.h"

#include <algorithm>

namespace drive {
namespace {

using enum SectorKind;
using enum SubchannelKind;

// clang-format off
constexpr auto kSectorModes = std::to_array<SectorModeInfo>({
    {TSectorMode::Mode1,                     Mode1,      16, 2064, None,  "Mode 1 ISO", "MODE1/2048"},
    {TSectorMode::Mode1Header,               Mode1,      12, 2064, None,  "Mode 1 ISO (Header)", "MODE1/2052"},
    {TSectorMode::Mode1EdcEcc,               Mode1,      16, 2352, None,  "Mode 1 ISO (ECC/EDC)", "MODE1/ECC/EDC"},
    {TSectorMode::Mode1HeaderEdcEcc,         Mode1,      12, 2352, None,
        "Mode 1 ISO (Header + ECC/EDC)", "MODE1/Header_ECC/EDC"},
    {TSectorMode::Mode2Form1,                Form1,      24, 2072, None,  "Mode 2 XA Form 1", "MODE2/XA_Form_1"},
    {TSectorMode::Mode2Form1Subheader,       Form1,      16, 2072, None,
        "Mode 2 XA Form 1 (Subheader)", "MODE2/XA_Form_1_Subheader"},
    {TSectorMode::Mode2Form1Headers,         Form1,      12, 2072, None,
        "Mode 2 XA Form 1 (Header + Subheader)", "MODE2/XA_Form_1_Header_Subheader"},
    {TSectorMode::Mode2Form1SubheaderEdcEcc, Form1,      16, 2352, None,
        "Mode 2 XA Form 1 (Subheader + ECC/EDC)", "MODE2/XA_Form_1_Subheader_ECC/EDC"},
    {TSectorMode::Mode2Form1HeadersEdcEcc,   Form1,      12, 2352, None,
        "Mode 2 XA Form 1 (Header + Subheader + ECC/EDC)", "MODE2/XA_Form_1_Header_Subheader_ECC/EDC"},
    {TSectorMode::Mode2Form2,                Form2,      24, 2348, None,  "Mode 2 XA Form 2", "MODE2/XA_Form_2"},
    {TSectorMode::Mode2Form2Spare,           Form2,      24, 2352, None,
        "Mode 2 XA Form 2 (Spare)", "MODE2/XA_Form_2_Spare"},
    {TSectorMode::Mode2Form2SubheaderSpare,  Form2,      16, 2352, None,
        "Mode 2 XA Form 2 (Subheader + Spare)", "MODE2/XA_Form_2_Subheader_Spare"},
    {TSectorMode::Mode2Form2HeadersSpare,    Form2,      12, 2352, None,
        "Mode 2 XA Form 2 (Header + Subheader + Spare)", "MODE2/XA_Form_2_Header_Subheader_Spare"},
    {TSectorMode::Mode2Mixed,                EitherForm, 16, 2352, None,
        "Mode 2 XA Form 1/2 (Subheader)", "MODE2/2336"},
    {TSectorMode::Mode2Formless,             Formless,   16, 2352, None,  "Mode 2 ISO", "MODE2/ISO"},
    {TSectorMode::Mode2FormlessHeader,       Formless,   12, 2352, None,  "Mode 2 ISO (Header)", "MODE2/ISO_Header"},
    {TSectorMode::Mode1Raw,                  Mode1,       0, 2352, None,  "Mode 1 RAW", "MODE1/2352"},
    {TSectorMode::Audio,                     Audio,       0, 2352, None,  "Audio", "AUDIO"},
    {TSectorMode::AudioPQ,                   Audio,       0, 2352, PQ,    "Audio (PQ)", "AUDIO/PQ_Subcode"},
    {TSectorMode::AudioPW,                   Audio,       0, 2352, PW,    "Audio (PW)", "AUDIO/PW_Subcode"},
    {TSectorMode::AudioRawPW,                Audio,       0, 2352, RawPW, "Audio (PW RAW)", "AUDIO/PW_RAW_Subcode"},
    {TSectorMode::Mode2Raw,                  EitherForm,  0, 2352, None,  "Mode 2 XA RAW", "MODE2/2352"},
    {TSectorMode::Mode1PQ,                   Mode1,       0, 2352, PQ,    "Mode 1 (PQ)", "MODE1/PQ_Subcode"},
    {TSectorMode::Mode1PW,                   Mode1,       0, 2352, PW,    "Mode 1 (PW)", "MODE1/PW_Subcode"},
    {TSectorMode::Mode2PQ,                   EitherForm,  0, 2352, PQ,    "Mode 2 XA (PQ)", "MODE2/XA_PQ_Subcode"},
    {TSectorMode::Mode2PW,                   EitherForm,  0, 2352, PW,    "Mode 2 XA (PW)", "MODE2/XA_PW_Subcode"},
});
// clang-format on

static_assert(std::ranges::all_of(kSectorModes,
                                  [](const SectorModeInfo& info) {
                                      return &info == &kSectorModes[static_cast<std::size_t>(info.mode)];
                                  }),
              "a mode's number is its row");

} // namespace

const SectorModeInfo* FindSectorMode(TSectorMode mode)
{
    return FindSectorMode(static_cast<std::uint32_t>(mode));
}

const SectorModeInfo* FindSectorMode(std::uint32_t number)
{
    return number < kSectorModes.size() ? &kSectorModes[number] : nullptr;
}

const SectorModeInfo& InfoOf(TSectorMode mode)
{
    return kSectorModes.at(static_cast<std::size_t>(mode));
}

} // namespace drive
