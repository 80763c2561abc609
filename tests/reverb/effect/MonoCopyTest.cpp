#include "tests/reverb/Reverb.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace reverb {
namespace {

TEST(ReverbMonoCopy, APathWithMonoInItMakesAMonoPlugIn)
{
    const support::TemporaryFolder folder;
    const std::string path = folder / "Reverb Mono.dll";
    std::filesystem::copy_file(REVERB_PATH, path);

    const support::PluginHost host(path);
    EXPECT_EQ(host.effect().numInputs, 1);
    EXPECT_EQ(host.effect().numOutputs, 1);
    std::string stereo = "2in2out";
    EXPECT_EQ(host.dispatch(vst::EffectOpcode::CanDo, 0, 0, stereo.data()), -1);
    EXPECT_EQ(support::PluginHost(path, {.product = "TCAU"}).dispatch(vst::EffectOpcode::CanDo, 0, 0, stereo.data()),
              1);

    const auto wiredMono = loadReverb({.connectedInputs = 1, .connectedOutputs = 1});
    host.start();
    wiredMono.start();
    EXPECT_EQ(host.process(support::noise(2000, 1, 1)), wiredMono.process(support::noise(2000, 1, 1)));
}

} // namespace
} // namespace reverb
