#pragma once

#include <span>
#include <vector>

namespace support {

/// One vector of samples for each channel, all of one length.
using Audio = std::vector<std::vector<float>>;

Audio silence(int frames, int channels = 2);

/// White noise between -peak and peak, different in each channel and the same in every run.
Audio noise(int frames, float peak, int channels = 2, unsigned seed = 1);

/// The same sine in each channel.
Audio sine(int frames, double cyclesPerFrame, float peak, int channels = 2);

/// Where each channel's sample at `frame` lies, as a plug-in wants its buffers.
std::vector<float*> channelPointers(Audio& audio, int frame = 0);

double rms(std::span<const float> samples);
double decibels(double amplitude);

/// The largest difference between two recordings: infinite when their shapes differ or a sample is not finite.
double largestDifference(const Audio& a, const Audio& b);

} // namespace support
