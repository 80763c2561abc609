#include "drive/writers/VendorWriter/VendorCueSheet.h"

#include "drive/cd/Subchannel.h"
#include "drive/device/recorder/CueSheet.h"

namespace drive {

void VendorCueSheet::AddLeadIn(std::uint8_t control, CueForms forms, Msf time)
{
    Append(control, 0, 0, forms, time);
}

void VendorCueSheet::Add(const TCueSheetTrack& track, std::size_t number, int index, CueForms forms, std::int32_t lba)
{
    Append(track.Ctrl, ByteToBCD(static_cast<std::uint8_t>(number)), ByteToBCD(static_cast<std::uint8_t>(index)), forms,
           LBAToBCDMSF(lba));
}

void VendorCueSheet::AddIndexes(const TCueSheetTrack& track, std::size_t number, CueForms forms)
{
    for (int index = 1; index <= LastIndex(track); ++index)
        Add(track, number, index, forms, IndexStart(track, index));
}

void VendorCueSheet::AddLeadOut(std::uint8_t control, CueForms forms, std::int32_t lba)
{
    Append(control, kLeadOutTrack, 1, forms, LBAToBCDMSF(lba));
}

void VendorCueSheet::Append(std::uint8_t control, std::uint8_t track, std::uint8_t index, CueForms forms, Msf time)
{
    bytes.resize(bytes.size() + kEntrySize);
    FieldsOf(std::span(bytes).last(kEntrySize))
        .U8(0, ControlAdr(control))
        .U8(1, track)
        .U8(2, index)
        .U8(3, forms.main)
        .U8(4, forms.second)
        .Time(5, time);
}

} // namespace drive
