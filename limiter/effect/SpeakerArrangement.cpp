#include "limiter/effect/SpeakerArrangement.h"

#include <cstddef>
#include <cstring>

namespace limiter {

SpeakerArrangement::SpeakerArrangement()
{
    storage.head = {
        .type = vst::ArrangementType::Stereo,
        .numChannels = 2,
        .speakers = {{.name = {"Corra"}, .type = vst::SpeakerType::Left},
                     {.name = {"Tibbet"}, .type = vst::SpeakerType::Right}},
    };
}

bool SpeakerArrangement::canHold(const vst::VstSpeakerArrangement& other)
{
    return other.numChannels >= 0 && other.numChannels <= kMostChannels;
}

void SpeakerArrangement::assign(const vst::VstSpeakerArrangement& other)
{
    // The host may be handing back the record that it got from us.
    std::memmove(&storage, &other,
                 offsetof(vst::VstSpeakerArrangement, speakers) +
                     other.numChannels * sizeof(vst::VstSpeakerProperties));
}

} // namespace limiter
