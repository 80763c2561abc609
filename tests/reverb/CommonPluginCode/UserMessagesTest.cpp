#include "platform/system/native/ScriptedUser.h"
#include "platform/vst/Entry.h"
#include "reverb/effect/ReverbEffect.h"
#include "tests/reverb/Reverb.h"

#include <gmock/gmock.h>

namespace reverb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Message = sys::ScriptedUser::Message;

/// The reverb itself never fails.
class FailingEffect : public CReverbEffect
{
public:
    using CReverbEffect::CReverbEffect;

    static vst::AEffect* entry(vst::HostCallback host)
    {
        return vst::instantiate(host, [](vst::HostCallback h) { return std::make_unique<FailingEffect>(h); });
    }

    static inline int setupResult = 0;
    int processResult = 0;

private:
    ErrorCode checkSetup(int, bool) override { return setupResult; }
    ErrorCode processAudio(const AudioBlock& block) override
    {
        CReverbEffect::processAudio(block);
        return processResult;
    }
};

struct UserMessages : testing::Test
{
    UserMessages() { FailingEffect::setupResult = 0; }

    static bool runs(const support::PluginHost& host)
    {
        return host.process(support::noise(8, 1)) != support::silence(8);
    }

    sys::ScriptedUser user;
};

TEST_F(UserMessages, AFailedOpenIsShownUnlessItsCodeIsASilentOne)
{
    for (const int code : {-1, -2, 7}) {
        FailingEffect::setupResult = code;
        const support::PluginHost host(FailingEffect::entry, {.product = ""});
        FailingEffect::setupResult = 0;
        host.start();
        EXPECT_FALSE(runs(host));
    }
    EXPECT_THAT(user.seen, ElementsAre(Message{"Unknown", "Valmere Reverb Native: Fatal Error Occured"}));
}

TEST_F(UserMessages, AFailedCheckAtANewRateStopsTheAudioUntilAResumePasses)
{
    const support::PluginHost host(FailingEffect::entry);
    host.start(48000);
    FailingEffect::setupResult = 7;
    host.start(48000);
    EXPECT_TRUE(runs(host));
    host.start(96000);
    EXPECT_FALSE(runs(host));
    EXPECT_FALSE(effectIn(host).isReady());

    FailingEffect::setupResult = 0;
    host.resume();
    EXPECT_TRUE(runs(host));
    EXPECT_THAT(user.seen, IsEmpty());
}

TEST_F(UserMessages, AProcessingErrorIsShownFromTheIdleOnceForEachResume)
{
    const support::PluginHost host(FailingEffect::entry);
    auto& effect = static_cast<FailingEffect&>(effectIn(host));
    effect.processResult = 7;
    for (const std::size_t resumes : {1, 2}) {
        host.start();
        runs(host);
        EXPECT_THAT(user.seen, SizeIs(resumes - 1));
        EXPECT_FALSE(effect.checkProcessActivity());
        effect.reportPendingError();
        runs(host);
        EXPECT_TRUE(effect.checkProcessActivity());
        effect.reportPendingError();
        ASSERT_THAT(user.seen, SizeIs(resumes));
    }
    EXPECT_EQ(user.seen.back().caption, host.traits.product);
}

TEST_F(UserMessages, APresetOfANewerVersionLoadsOnlyWithTheUsersConsent)
{
    const auto host = loadReverb();
    Chunk newer = chunkOf(host, Form::Preset);
    putWord(newer, 4, 0x80000000);
    host.setParameter(Parameter::InputGain, 0.25F);

    for (const bool consent : {false, true}) {
        user.pressesOk = consent;
        EXPECT_TRUE(loadChunk(host, Form::Preset, newer));
        EXPECT_EQ(host.getParameter(Parameter::InputGain), consent ? 1 : 0.25F);
    }
    const Message question{"Warning",
                           "The preset you are loading was created using a newer version of this plugin\nIt may load "
                           "correctly, or it may not load correctly\n\nDo you want to continue loading?"};
    EXPECT_THAT(user.seen, ElementsAre(question, question));
}

} // namespace
} // namespace reverb
