#include "bench/SpeedTarget.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

/// Mode 1 user data to scrambled raw sectors with P-W sub-channel, through the builder as a host calls it. An iteration
/// is one sector, and includes the copy with which the host fills its buffer.
void buildRawSector(benchmark::State& state)
{
    constexpr int kSectors = 26;
    constexpr std::size_t kBuiltSize = support::kSectorBytes + support::kSubchannelBytes;

    support::RecorderRig rig;
    const support::CueSheet sheet({{{drive::TSectorMode::Mode1, kSectors}}});
    const support::WriteRoutines routines = rig.prepare(sheet, drive::WriteMode::Raw);
    routines.step(drive::WriteStep::Begin);

    const support::Bytes userData = support::pressedData(0, kSectors * support::kUserBytes);
    support::Bytes buffer(kSectors * kBuiltSize);
    while (state.KeepRunningBatch(kSectors)) {
        std::ranges::copy(userData, buffer.begin());
        routines.build(0, drive::TSectorMode::Mode1, buffer.data(), userData.size(), 0, nullptr, 0);
    }

    const auto last = support::ByteView(buffer).last(kBuiltSize);
    if (!support::sectorFault(support::scrambled(last), kSectors - 1).empty() ||
        !support::hasValidQCrc(support::qChannelOf(last.last(support::kSubchannelBytes))))
        state.SkipWithError("what was measured is no sound P-W sector");
}
BENCHMARK(buildRawSector);

const SpeedTarget kRawSectorTarget("buildRawSector", 1.0, "plainCrc");

} // namespace
} // namespace bench
