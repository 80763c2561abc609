#include "tests/drive/host/ChangerMachine.h"

// A host that knows the changer's table only by its positions and calling rules.

namespace drive {
namespace {

using JukeDll = ChangerMachine;

template <class Function>
Function methodAt(void* object, int position)
{
    return reinterpret_cast<Function>((*static_cast<void***>(object))[position]);
}

template <class Value = std::int32_t, class... Arguments>
Value call(void* object, int position, Arguments... arguments)
{
    return methodAt<Value(__attribute__((stdcall))*)(void*, Arguments...)>(object, position)(object, arguments...);
}

template <class... Arguments>
std::int32_t callInRegisters(void* object, int position, Arguments... arguments)
{
    using Method = std::int32_t(__attribute__((regparm(3)))*)(void*, Arguments...);
    return methodAt<Method>(object, position)(object, arguments...);
}

Ref<IUnknown> callForInterface(void* object, int position)
{
    IUnknown* result = nullptr;
    methodAt<void(__attribute__((stdcall))*)(IUnknown**, void*)>(object, position)(&result, object);
    return Ref<IUnknown>::Adopt(result);
}

TEST_F(JukeDll, MovesADiscAndTellsTheHostInRegisters)
{
    const support::ChangerLibrary changers({plan});
    const auto reference = start();
    void* const changer = reference.Get();
    ASSERT_NE(changer, nullptr);

    TChangeCallback callback = nullptr;
    call<void>(changer, 21, &noteChange);
    call<void>(changer, 22, &callback);
    EXPECT_EQ(callback, &noteChange);

    EXPECT_EQ(call(changer, 3), 0);
    EXPECT_EQ(callInRegisters(changer, 23, 0x01000001), 0);
    EXPECT_EQ(callInRegisters(changer, 23, 0x01000002), -1);
    EXPECT_EQ(robot.log(support::op::kInitializeElementStatus).size(), 2U);
    EXPECT_EQ(call(changer, 4, kSlot3), 0);
    EXPECT_EQ(robot.pickerPosition, 0x203U);
    EXPECT_EQ(callInRegisters(changer, 24, kSlot3, kDrive0), 0);
    EXPECT_EQ(callInRegisters(changer, 24, kDrive0, kSlot3), 1);

    ASSERT_EQ(call(changer, 5, kSlot3, kDrive0), 0);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_NE(changes[0].changer, nullptr);
    EXPECT_NE(changes[0].changer, changer);
    EXPECT_EQ(changes[0].changer, changes[1].changer);
    EXPECT_THAT(takeChangedElements(), testing::ElementsAre(kSlot3, kDrive0));

    TElementDescriptor descriptor{};
    EXPECT_EQ(call(changer, 6, kDrive0, &descriptor), 0);
    EXPECT_EQ(descriptor[0], 1);
    EXPECT_EQ(call<std::uint8_t>(changer, 8, kSlot0), 0);
    EXPECT_EQ(call<std::uint8_t>(changer, 7, kSlot0), 2);

    TDiscLayout layout{};
    const auto drive = callForInterface(changer, 19).As<IHardwareList>()->GetItem(0).As<ICDRomDevice>();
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
    call<void>(changer, 9, kSlot3, name, 7);
    EXPECT_STREQ(name, "Slot 4");
    EXPECT_STREQ(call<const char*>(changer, 20), "Example  juke 100");
    EXPECT_THAT((std::array{call(changer, 10), call(changer, 12), call(changer, 14)}), testing::ElementsAre(2, 6, 1));
    EXPECT_EQ(*call<const TElementAddress*>(changer, 11, 1), 0x01000001U);
    EXPECT_EQ(*call<const TElementAddress*>(changer, 13, 3), kSlot3);
    EXPECT_EQ(*call<const TElementAddress*>(changer, 15, 0), kMailSlot);

    const auto lastDrive = callForInterface(changer, 19).As<IHardwareList>()->GetItem(2);
    EXPECT_EQ(call(changer, 16), 1);
    EXPECT_EQ(callForInterface(changer, 17).Get(), lastDrive.As<ICDRDevice>().Get());
    EXPECT_EQ(callForInterface(changer, 18).Get(), lastDrive.As<ICDRomDevice>().Get());
}

} // namespace
} // namespace drive
