#pragma once

#include "platform/vst/AEffect.h"

#include <type_traits>

namespace limiter {

/// Our own copy of a speaker arrangement, at an address that the host may keep. It starts as stereo.
class SpeakerArrangement
{
public:
    SpeakerArrangement();

    /// Whether the host's record has a channel count that we have room for.
    static bool canHold(const vst::VstSpeakerArrangement& other);

    /// Reads only as many speakers as the record says it has.
    void assign(const vst::VstSpeakerArrangement& other);

    vst::VstSpeakerArrangement* record() { return &storage.head; }
    int channelCount() const { return storage.head.numChannels; }
    bool isStereo() const { return storage.head.type == vst::ArrangementType::Stereo; }

private:
    static constexpr int kMostChannels = 64;

    struct Storage
    {
        vst::VstSpeakerArrangement head;
        vst::VstSpeakerProperties furtherSpeakers[kMostChannels - std::extent_v<decltype(head.speakers)>];
    };

    Storage storage{};
};

} // namespace limiter
