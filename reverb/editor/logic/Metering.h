#pragma once

#include <cstdint>

// How the meters move. Times are the system's tick count in milliseconds, which wraps.
namespace reverb {

/// A stretch of a meter's scale, in decibels.
struct MeterSegmentRange
{
    int count;
    double top;    ///< A level above this lights every segment of the range.
    double bottom; ///< A level at or below this lights none.
    double step;
};

constexpr MeterSegmentRange kMeterScale[] = {
    {10, -2.0, -20.0, 2.0},
    {4, -23.0, -32.0, 3.0},
    {2, -36.0, -40.0, 4.0},
    {4, -45.0, -60.0, 5.0},
};
constexpr int kSegmentCount = 20;

/// How many segments of `kMeterScale` a level lights.
int litSegments(double decibels);

/// What a meter shows, in segments from the bottom.
struct MeterSegments
{
    int lit = 0;
    int peak = 0; ///< The segment that bears the peak marker; 0 for none.

    friend bool operator==(MeterSegments, MeterSegments) = default;
};

/// A level that rises at once and falls gradually, with a marker that holds its peak for two seconds.
class MeterBallistics
{
public:
    /// Takes a linear level, 1 at full scale.
    MeterSegments update(float level, std::uint32_t now);

private:
    float shown = 0.0f;
    int peak = 0;
    std::uint32_t peakTime = 0;
};

/// Remembers an over for as long as the "OverMode" setting says.
class ClipHold
{
public:
    /// 1 holds for two seconds, 2 for five, anything else until `clear`.
    void setHoldMode(int mode) { holdMode = mode; }

    void update(bool clipped, std::uint32_t now);
    void clear() { lit = false; }
    bool isLit() const { return lit; }

private:
    int holdMode = 0;
    bool lit = false;
    std::uint32_t litTime = 0;
};

/// Lets the meters move every 40 ms at most. When the host stops sending audio they freeze, and after 1.28 seconds
/// they move again, so that what they hold can fall.
class IdleThrottle
{
public:
    /// True when the meters are to move now. `audioFlows` is false when a running effect has been given no block.
    bool admits(std::uint32_t now, bool audioFlows);

private:
    std::uint32_t lastUpdate = 0;
    bool stalled = false;
};

} // namespace reverb
