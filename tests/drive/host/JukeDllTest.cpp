#include "tests/drive/host/ChangerMachine.h"
#include "tests/drive/host/ForeignCall.h"

// A host that knows the changer's table only by its positions and calling rules.

namespace drive {
namespace {

using support::callMethod;

using JukeDll = ChangerMachine;

template <class... Arguments>
std::int32_t callInRegisters(void* object, int position, Arguments... arguments)
{
    using Method = std::int32_t(__attribute__((regparm(3)))*)(void*, Arguments...);
    return reinterpret_cast<Method>(support::methodAt(object, position))(object, arguments...);
}

Ref<IUnknown> interfaceFrom(void* object, int position)
{
    return Ref<IUnknown>::Adopt(static_cast<IUnknown*>(support::callForInterface(object, position)));
}

TElementAddress addressInRecord(std::uint32_t record)
{
    return *reinterpret_cast<const TElementAddress*>(record);
}

TEST_F(JukeDll, MovesADiscAndTellsTheHostInRegisters)
{
    const support::ChangerLibrary changers({plan});
    const auto reference = start();
    void* const changer = reference.Get();
    ASSERT_NE(changer, nullptr);

    TChangeCallback callback = nullptr;
    callMethod(changer, 21, {reinterpret_cast<void*>(&noteChange)});
    callMethod(changer, 22, {&callback});
    EXPECT_EQ(callback, &noteChange);

    EXPECT_EQ(callMethod(changer, 3), 0U);
    EXPECT_EQ(callInRegisters(changer, 23, 0x01000001), 0);
    EXPECT_EQ(callInRegisters(changer, 23, 0x01000002), -1);
    EXPECT_EQ(robot.log(support::op::kInitializeElementStatus).size(), 2U);
    EXPECT_EQ(callMethod(changer, 4, {kSlot3}), 0U);
    EXPECT_EQ(robot.pickerPosition, 0x203U);
    EXPECT_EQ(callInRegisters(changer, 24, kSlot3, kDrive0), 0);
    EXPECT_EQ(callInRegisters(changer, 24, kDrive0, kSlot3), 1);

    ASSERT_EQ(callMethod(changer, 5, {kSlot3, kDrive0}), 0U);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_NE(changes[0].changer, nullptr);
    EXPECT_NE(changes[0].changer, changer);
    EXPECT_EQ(changes[0].changer, changes[1].changer);
    EXPECT_THAT(takeChangedElements(), testing::ElementsAre(kSlot3, kDrive0));

    TElementDescriptor descriptor{};
    EXPECT_EQ(callMethod(changer, 6, {kDrive0, &descriptor}), 0U);
    EXPECT_EQ(descriptor[0], 1);
    EXPECT_EQ(callMethod(changer, 8, {kSlot0}) & 0xFF, 0U);
    EXPECT_EQ(callMethod(changer, 7, {kSlot0}) & 0xFF, 2U);

    TDiscLayout layout{};
    const auto drive = interfaceFrom(changer, 19).As<IHardwareList>()->GetItem(0).As<ICDRomDevice>();
    EXPECT_EQ(drive->ReadDiscLayout(&layout, 0), Result::Done);
    EXPECT_EQ(layout.TrackCount, 3);
}

TEST_F(JukeDll, DescribesItselfAlsoAfterTheLibraryIsDone)
{
    const support::ChangerLibrary changers({plan});
    const auto reference = start();
    void* const changer = reference.Get();
    ASSERT_NE(changer, nullptr);
    library.done();

    char name[8] = {};
    callMethod(changer, 9, {kSlot3, name, 7});
    EXPECT_STREQ(name, "Slot 4");
    EXPECT_STREQ(reinterpret_cast<const char*>(callMethod(changer, 20)), "Example  juke 100");
    EXPECT_THAT((std::array{callMethod(changer, 10), callMethod(changer, 12), callMethod(changer, 14)}),
                testing::ElementsAre(2U, 6U, 1U));
    EXPECT_EQ(addressInRecord(callMethod(changer, 11, {1})), 0x01000001U);
    EXPECT_EQ(addressInRecord(callMethod(changer, 13, {3})), kSlot3);
    EXPECT_EQ(addressInRecord(callMethod(changer, 15, {0})), kMailSlot);

    const auto lastDrive = interfaceFrom(changer, 19).As<IHardwareList>()->GetItem(2);
    EXPECT_EQ(callMethod(changer, 16), 1U);
    EXPECT_EQ(interfaceFrom(changer, 17).Get(), lastDrive.As<ICDRDevice>().Get());
    EXPECT_EQ(interfaceFrom(changer, 18).Get(), lastDrive.As<ICDRomDevice>().Get());
}

} // namespace
} // namespace drive
