#include "tests/reverb/Reverb.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>

namespace reverb {
namespace {

using testing::Each;
using testing::IsEmpty;
using vst::EffectOpcode;
using namespace std::string_literals;

constexpr std::size_t kHeaderSize = 264;
constexpr std::size_t kNameSize = 24;
constexpr std::size_t kShortest = kHeaderSize + kNameSize;
constexpr std::size_t kBlockSize = 220;

std::string bytesAt(const Chunk& chunk, std::size_t offset, std::size_t size)
{
    return {&chunk.at(offset), &chunk.at(offset + size - 1) + 1};
}

std::string field(std::string text)
{
    text.resize(kNameSize);
    return text;
}

void editEveryProgram(const support::PluginHost& host)
{
    std::mt19937 random;
    for (int program = kProgramCount - 1; program >= 0; --program) {
        host.dispatch(EffectOpcode::SetProgram, 0, program);
        std::string name = "Edited " + std::to_string(program);
        host.dispatch(EffectOpcode::SetProgramName, 0, 0, name.data());
        for (int index = 0; index < kParameterCount; ++index)
            host.setParameter(index, randomValue(random));
    }
}

TEST(ReverbChunk, KeepsThePublishedLayout)
{
    const auto host = loadReverb();
    std::string name = "Hall";
    host.dispatch(EffectOpcode::SetProgramName, 0, 0, name.data());
    host.setParameter(Parameter::HfType, 0.75F);

    const Chunk preset = chunkOf(host, Form::Preset);
    ASSERT_EQ(preset.size(), 484U);
    EXPECT_EQ(bytesAt(preset, 0, 8), "\0\0VP\0\0\0\1"s);
    EXPECT_THAT(bytesAt(preset, 8, 256), Each(0));
    EXPECT_EQ(bytesAt(preset, kHeaderSize, kNameSize + 4), field("Hall") + "\x3F\x80\0\0"s);
    EXPECT_EQ(bytesAt(preset, 480, 4), "\x3F\x40\0\0"s);

    const Chunk bank = chunkOf(host, Form::Bank);
    ASSERT_EQ(bank.size(), 3808U);
    EXPECT_EQ(bytesAt(bank, 0, 8), "\0\0VB\0\0\0\1"s);
    EXPECT_EQ(bytesAt(bank, kHeaderSize, kNameSize), field("Corvane Rv"));
    EXPECT_EQ(bytesAt(bank, kShortest, kBlockSize), bytesAt(preset, kHeaderSize, kBlockSize));
    EXPECT_EQ(bytesAt(bank, kShortest + 15 * kBlockSize, kNameSize), field("Default 16"));
}

TEST(ReverbChunk, CarriesStateAndSoundToASecondInstance)
{
    for (const Form form : {Form::Preset, Form::Bank}) {
        const auto original = loadReverb();
        editEveryProgram(original);
        original.setParameter(Parameter::InputGain, 1);
        auto copy = loadReverb();
        ASSERT_TRUE(loadChunk(copy, form, chunkOf(original, form)));
        EXPECT_EQ(copy.takeEvents().size(), std::size_t{kParameterCount});
        EXPECT_EQ(chunkOf(copy, form), chunkOf(original, form));
        EXPECT_EQ(valuesIn(copy), valuesIn(original));
        EXPECT_EQ(copy.text(EffectOpcode::GetProgramNameIndexed, 9), form == Form::Bank ? "Edited 9" : "Default 10");

        original.start();
        copy.start();
        EXPECT_EQ(copy.process(support::noise(4000, 1)), original.process(support::noise(4000, 1)));
    }
}

TEST(ReverbChunk, ARefusedImageChangesNothing)
{
    const auto source = loadReverb();
    editEveryProgram(source);
    const struct
    {
        const char* what;
        Form form;
        std::size_t size;
        std::uint32_t identifier, version;
    } cases[] = {
        {"preset cut short", Form::Preset, kShortest - 1, 0x5650, 1},
        {"preset of one header", Form::Preset, 8, 0x5650, 1},
        {"preset marked as a bank", Form::Preset, 484, 0x5642, 1},
        {"preset with a wider identifier", Form::Preset, 484, 0x15650, 1},
        {"bank cut short", Form::Bank, kShortest - 1, 0x5642, 1},
        {"bank too long", Form::Bank, 3809, 0x5642, 1},
        {"bank marked as a preset", Form::Bank, 3808, 0x5650, 1},
        {"bank of a newer version", Form::Bank, 3808, 0x5642, 2},
    };
    auto host = loadReverb();
    const Chunk before = chunkOf(host, Form::Bank);
    for (const auto& [what, form, size, identifier, version] : cases) {
        Chunk image = chunkOf(source, form);
        putWord(image, 0, identifier);
        putWord(image, 4, version);
        image.resize(size);
        EXPECT_FALSE(loadChunk(host, form, image)) << what;
    }
    Chunk preset = chunkOf(source, Form::Preset);
    for (const std::intptr_t size : {0, -1})
        EXPECT_EQ(host.dispatch(EffectOpcode::SetChunk, 1, size, preset.data()), 0) << "a size of " << size;
    EXPECT_EQ(chunkOf(host, Form::Bank), before);
    EXPECT_THAT(host.takeEvents(), IsEmpty());
}

TEST(ReverbChunk, AShortPresetUnderTheSecondIdentifierLoadsTheWholeValuesThatItHas)
{
    const auto host = loadReverb();
    Chunk image = chunkOf(host, Form::Preset);
    putWord(image, 0, 0x5651);
    image.resize(kShortest + 7);
    setParameters(host, {{0, 0.25F}, {1, 0.25F}});

    EXPECT_TRUE(loadChunk(host, Form::Preset, image));
    EXPECT_EQ(host.getParameter(0), 1);
    EXPECT_EQ(host.getParameter(1), 0.25F);
}

TEST(ReverbChunk, AShortBankSharesItsBytesAmongAllThePrograms)
{
    const auto source = loadReverb();
    editEveryProgram(source);
    const Chunk full = chunkOf(source, Form::Bank);
    for (const std::size_t stride : {0, 24, 30, 100}) {
        const auto host = loadReverb();
        Chunk expected = chunkOf(host, Form::Bank);
        Chunk image(full.begin(), full.begin() + kShortest);
        for (std::size_t block = kShortest; block < full.size(); block += kBlockSize) {
            std::copy_n(&full[block], stride, std::back_inserter(image));
            std::copy_n(&full[block], stride / 4 * 4, &expected[block]);
        }
        EXPECT_TRUE(loadChunk(host, Form::Bank, image));
        EXPECT_EQ(chunkOf(host, Form::Bank), expected) << stride;
    }
}

TEST(ReverbChunk, NamesAndValuesAreMadeSafeInProgramsThatAreNotCurrentToo)
{
    const auto host = loadReverb();
    Chunk image = chunkOf(host, Form::Bank);
    const std::size_t block = kShortest + 5 * kBlockSize;
    std::fill_n(&image[block], kNameSize, 'x');
    std::size_t offset = block + kNameSize;
    for (const float value : {-3.0F, NAN, 1.5F, -INFINITY}) {
        putWord(image, offset, std::bit_cast<std::uint32_t>(value));
        offset += 4;
    }
    ASSERT_TRUE(loadChunk(host, Form::Bank, image));

    EXPECT_EQ(bytesAt(chunkOf(host, Form::Bank), block, kNameSize), field(std::string(23, 'x')));
    host.dispatch(EffectOpcode::SetProgram, 0, 5);
    const ParameterValues values = valuesIn(host);
    EXPECT_THAT(std::vector(&values[0], &values[4]), testing::ElementsAre(0, 0.754F, 1, 0));
}

} // namespace
} // namespace reverb
