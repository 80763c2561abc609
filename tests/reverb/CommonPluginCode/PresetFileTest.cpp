#include "reverb/effect/ReverbEffect.h"
#include "tests/reverb/CommonPluginCode/ObstructSaving.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace reverb {

namespace {

std::string contentOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator(file), {}};
}

struct PresetFile : testing::Test
{
    PresetFile() { effect->open(); }

    std::ptrdiff_t fileCount() const { return std::distance(std::filesystem::directory_iterator(folder.path()), {}); }

    support::TemporaryFolder folder;
    const std::string hall = folder / "Hall.qpr";
    std::unique_ptr<CReverbEffect> effect = createEffectInstance(nullptr);
    std::string error;
};

TEST_F(PresetFile, IsThePresetChunkAndNamesTheProgram)
{
    for (const float value : {0.1F, 0.2F}) {
        effect->setParameter(Parameter::ReverbTime, value);
        ASSERT_TRUE(effect->savePresetFile(hall, error));
    }
    EXPECT_EQ(effect->getProgramName(), "Hall");
    const auto chunk = effect->getChunk(true);
    EXPECT_EQ(contentOf(hall), std::string(reinterpret_cast<const char*>(chunk.data()), chunk.size()));

    effect->setProgram(3);
    ASSERT_EQ(effect->loadPresetFile(hall, error), CReverbEffect::LoadResult::Loaded);
    EXPECT_EQ(effect->getProgramName(), "Hall");
    EXPECT_EQ(effect->getParameter(Parameter::ReverbTime), 0.2F);
    EXPECT_EQ(effect->getReferenceValue(Parameter::ReverbTime), 0.2F);

    EXPECT_TRUE(CReverbEffect::deletePresetFile(hall));
    EXPECT_FALSE(CReverbEffect::deletePresetFile(hall));
    EXPECT_EQ(fileCount(), 0);

    ASSERT_TRUE(effect->savePresetFile(folder / "A name of thirty characters 30.qpr.qpr", error));
    EXPECT_EQ(effect->getProgramName(), "A name of thirty charac");
}

TEST_F(PresetFile, AFailedSaveLeavesTheFileAndTheProgramAsTheyWere)
{
    folder.write("Hall.qpr", "the old preset");
    {
        const auto obstruction = obstructSaving(hall);
        EXPECT_FALSE(effect->savePresetFile(hall, error));
    }
    EXPECT_EQ(error, "Unable to write to preset file");
    EXPECT_EQ(contentOf(hall), "the old preset");
    EXPECT_EQ(fileCount(), 1);

    std::filesystem::create_directory(folder / "Folder.qpr");
    for (const char* name : {"missing/Hall.qpr", "Folder.qpr"}) {
        EXPECT_FALSE(effect->savePresetFile(folder / name, error));
        EXPECT_EQ(error, "Unable to open preset file") << name;
    }
    EXPECT_EQ(effect->getProgramName(), "Default 1");
}

TEST_F(PresetFile, AFailedLoadSaysWhy)
{
    ASSERT_TRUE(effect->savePresetFile(hall, error));
    effect->setProgramName("Edited");
    const auto failure = [&] {
        return effect->loadPresetFile(hall, error) == CReverbEffect::LoadResult::Refused ? error : "none";
    };

    std::filesystem::resize_file(hall, 287);
    EXPECT_EQ(failure(), "Unable to load incompatible preset data");
    std::filesystem::resize_file(hall, 0);
    EXPECT_EQ(failure(), "Unable to read preset file");
    std::filesystem::remove(hall);
    EXPECT_EQ(failure(), "Unable to open preset file");
    EXPECT_EQ(effect->getProgramName(), "Edited");
}

} // namespace
} // namespace reverb
