// The driver's own writer requests. Those that it does not serve go on to the base.

#include "drive/writers/MMCWriter/MMCWriter.h"

namespace drive {
namespace {

using enum TMediaType;

/// The vendor setting that shifts the laser power, and its range.
constexpr std::uint8_t kVarioRecSetting = 2;
constexpr std::int32_t kVarioRecLimit = 2;
constexpr std::size_t kVarioRecReplySize = 8;

// In seconds
constexpr std::uint32_t kCdQuickBlankSeconds = 300;
constexpr std::uint32_t kDvdQuickFormatSeconds = 45;
constexpr std::uint32_t kDvdPlusRwFormatSeconds = 60;

bool IsRewritable(TMediaType type)
{
    return type == CdRw || type == DdcdRw || type == DvdRw || type == DvdPlusRw || type == DvdRam;
}

} // namespace

Result TMMCWriter::WriterRequest(TDeviceRequest& request)
{
    switch (request.Code) {
    case RequestCode::Format:
        return FormatRequest(RequestAs<TFormatRequest>(request));
    case RequestCode::GetFormatProgress:
        return FormatProgressRequest(RequestAs<TFormatProgress>(request));
    case RequestCode::GetFormatEstimate:
        return FormatEstimateRequest(RequestAs<TFormatEstimate>(request));
    case RequestCode::GetVarioRec:
        return GetVarioRecRequest(RequestAs<TGetSettingRequest>(request));
    case RequestCode::SetVarioRec:
        return SetVarioRecRequest(RequestAs<TSetSettingRequest>(request));
    case RequestCode::GetAudioMaster:
        return GetAudioMasterRequest(RequestAs<TGetSettingRequest>(request));
    case RequestCode::SetAudioMaster:
        return SetAudioMasterRequest(RequestAs<TSetSettingRequest>(request));
    case RequestCode::GetVendorStatus:
        return VendorStatusRequest(RequestAs<TVendorStatusRequest>(request));
    default:
        return TCDRDevice::WriterRequest(request);
    }
}

Result TMMCWriter::FormatProgressRequest(TFormatProgress& request)
{
    if (!IsRewritable(mediaType))
        return Result::NotPossible;
    request.Busy = IsDeviceBusy();
    const auto progress = ReadProgressIndication();
    request.Progress = progress ? *progress : -1;
    request.ProgressValid = progress.has_value();
    return Result::Done;
}

Result TMMCWriter::FormatEstimateRequest(TFormatEstimate& request) const
{
    if (!IsRewritable(mediaType) && mediaType != CdRom && mediaType != CdR)
        return Result::NotPossible;

    const bool isDvd = IsDvd(mediaType);
    request.FullScale = kProgressFullScale;
    request.ReportsProgress = mediaType != DvdPlusRw && !(isDvd && request.Kind == kEraseQuick);
    if (mediaType == DvdPlusRw)
        request.Seconds = kDvdPlusRwFormatSeconds;
    else if (request.Kind == kEraseFull)
        request.Seconds = isDvd ? kDvdFormatSeconds : kCdBlankSeconds;
    else if (request.Kind == kEraseQuick)
        request.Seconds = isDvd ? kDvdQuickFormatSeconds : kCdQuickBlankSeconds;
    return Result::Done;
}

Result TMMCWriter::GetVarioRecRequest(TGetSettingRequest& request)
{
    Reply reply(kVarioRecReplySize);
    if (!mmc.varioRec || !SendVendorE9(false, {kVarioRecSetting}, reply.Data()))
        return Result::DeviceError;
    request.Served = true;
    request.Lowest = -kVarioRecLimit;
    request.Highest = kVarioRecLimit;
    request.Current = reply.Bit(2, 0) ? reply.U8(3) : 0;
    return Result::Done;
}

Result TMMCWriter::SetVarioRecRequest(const TSetSettingRequest& request)
{
    Reply reply(kVarioRecReplySize);
    return ResultOf(mmc.varioRec && request.Enable &&
                    SendVendorE9(false, {kVarioRecSetting, 0, request.Value}, reply.Data()));
}

Result TMMCWriter::GetAudioMasterRequest(TGetSettingRequest& request) const
{
    request = {.Header = request.Header, .Served = mmc.audioMaster};
    return Result::Done;
}

Result TMMCWriter::SetAudioMasterRequest(const TSetSettingRequest& request)
{
    if (mmc.audioMaster)
        audioMasterOn = request.Enable != 0;
    return ResultOf(mmc.audioMaster);
}

Result TMMCWriter::VendorStatusRequest(TVendorStatusRequest& request)
{
    constexpr Op kVendorStatus{0xFF};
    const auto reply = mmc.vendorStatus ? Receive(Cdb12(kVendorStatus).U8(1, 0x09).U8(11, 0xAA), 2) : std::nullopt;
    if (!reply)
        return Result::NotPossible;
    request.Set = reply->Be16(0) != 0;
    return Result::Done;
}

} // namespace drive
