#include "tests/drive/host/ChangerMachine.h"

#include <cstring>

namespace drive {
namespace {

using support::ChangerLibrary;
using testing::ElementsAre;
using testing::IsEmpty;

using Juke = ChangerMachine;

TElementAddress addressIn(const TElementRecord* record)
{
    TElementAddress element = 0;
    std::memcpy(&element, record->data(), sizeof element);
    return element;
}

TEST_F(Juke, TakesItsDrivesOutOfTheDeviceListAndSkipsThoseNotFound)
{
    plan.drives.insert(plan.drives.begin() + 1, {1, 5});
    const ChangerLibrary changers(
        {plan, {.address = {1, 6}, .vendor = "Acme", .product = " BOX 2 ", .drives = {{1, 2}}}});
    const auto changer = start();

    ASSERT_EQ(library.devices()->GetCount(), 1);
    EXPECT_EQ(library.device()->GetDeviceRecord()->Adapter, 0);
    EXPECT_EQ(+library.device()->GetDeviceRecord()->ChangerElement, 0U);

    std::vector<std::pair<int, std::uint32_t>> drives;
    while (const auto device = changer->GetDriveList()->GetItem(std::ssize(drives)).As<IBlockDevice>())
        drives.emplace_back(+device->GetDeviceRecord()->Target, +device->GetDeviceRecord()->ChangerElement);
    EXPECT_THAT(drives, ElementsAre(std::pair(2, kDrive0), std::pair(0, kDrive0 + 2), std::pair(1, kDrive0 + 3)));
    EXPECT_STREQ(changer->GetName(), "Example  juke 100");

    ASSERT_EQ(library.changers()->GetCount(), 2);
    const auto second = library.changers()->GetItem(1).As<IJukeBox>();
    EXPECT_STREQ(second->GetName(), "Acme BOX 2");
    EXPECT_EQ(second->GetDriveList()->GetCount(), 0);
    EXPECT_EQ(second->CountRecorders(), 0);
    EXPECT_FALSE(second->FirstRecorder());
    EXPECT_FALSE(second->FirstRecorderAsReader());
}

TEST_F(Juke, FindsTheRecorderAmongItsReaders)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();

    ASSERT_EQ(changer->CountRecorders(), 1);
    EXPECT_EQ(+changer->FirstRecorder()->GetDeviceRecord()->ChangerElement, kDrive2);
    EXPECT_EQ(+changer->FirstRecorderAsReader()->GetDeviceRecord()->ChangerElement, kDrive2);
}

TEST_F(Juke, StartUpGoesOnWithoutChangersWhenTheirLibraryIsOfNoUse)
{
    using enum ChangerLibrary::Fault;
    const auto expectNoChangers = [this] {
        EXPECT_FALSE(start());
        EXPECT_EQ(library.devices()->GetCount(), 4);
    };
    expectNoChangers();

    for (const auto fault : {RefusesToStart, FailsToList, ListsNothing}) {
        SCOPED_TRACE(static_cast<int>(fault));
        const ChangerLibrary changers({plan}, fault);
        expectNoChangers();
    }
    for (const char* missing : {"InitJukeLibrary", "GetJukeBoxInfo", "InitializeElementStatus", "ReadElementStatus",
                                "PositionToElement", "MoveMedium", "InitializeMagazineStatus", "PossibleMove"}) {
        SCOPED_TRACE(missing);
        const ChangerLibrary changers({plan}, None, missing);
        expectNoChangers();
    }
}

TEST_F(Juke, AMoveRefreshesBothElementsAndReportsEachThatChanged)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();
    changer->SetChangeCallback(noteChange);
    EXPECT_EQ(changer->GetElementStatus(kSlot3), ElementStatus::Unknown);

    ASSERT_EQ(changer->MoveMedium(kSlot3, kDrive2), 0);
    EXPECT_TRUE(recorder.hasMedium());
    EXPECT_THAT(takeChangedElements(), ElementsAre(kSlot3, kDrive2));
    EXPECT_EQ(changer->GetElementStatus(kSlot3), ElementStatus::Empty);
    EXPECT_EQ(changer->GetElementStatus(kDrive2), ElementStatus::Full);

    // The slot is filled and emptied again before anybody has looked.
    robot.slots[3] = support::mixedDisc();
    ASSERT_EQ(changer->MoveMedium(kSlot3, kMailSlot), 0);
    EXPECT_THAT(takeChangedElements(), ElementsAre(kMailSlot));

    EXPECT_EQ(changer->MoveMedium(kSlot0, kDrive0), 0x3B0E);
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(changer->GetElementStatus(kSlot0), ElementStatus::Unknown);
}

TEST_F(Juke, RemembersEveryElementApart)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();
    changer->SetChangeCallback(noteChange);

    const std::vector elements = {kSlot0, kSlot0 + 5, kDrive0, kDrive2, kMailSlot};
    for (const TElementAddress element : elements) {
        EXPECT_EQ(changer->GetElementStatus(element), ElementStatus::Unknown);
        EXPECT_EQ(changer->RefreshElement(element), ElementStatus::Empty);
    }
    EXPECT_EQ(takeChangedElements(), elements);

    robot.exceptions = {0x200, 0x203};
    EXPECT_EQ(changer->RefreshElement(kSlot0), ElementStatus::Exception);
    EXPECT_EQ(changer->RefreshElement(kSlot3), ElementStatus::Full);
}

TEST_F(Juke, AnElementThatItDoesNotHaveIsEmptyAndNotRemembered)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();
    changer->SetChangeCallback(noteChange);

    for (const TElementAddress element : {kSlot0 + 16, kMailSlot + 7, 0x04FFFFFFU, 0x05000000U}) {
        TElementDescriptor descriptor;
        descriptor.fill(0xEE);
        EXPECT_EQ(changer->ReadElementStatus(element, &descriptor), 0x2101);
        EXPECT_EQ(descriptor, TElementDescriptor{});
        EXPECT_EQ(changer->RefreshElement(element), ElementStatus::Empty);
        EXPECT_EQ(changer->GetElementStatus(element), ElementStatus::Unknown);
    }
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(Juke, HandsOutOnlyTheRecordsThatExist)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();

    EXPECT_EQ(addressIn(changer->GetMagazine(1)), 0x01000001U);
    EXPECT_EQ(addressIn(changer->GetSlot(5)), kSlot0 + 5);
    EXPECT_EQ(addressIn(changer->GetImportExport(0)), kMailSlot);
    EXPECT_THAT((std::array{changer->GetMagazine(2), changer->GetSlot(6), changer->GetImportExport(1),
                            changer->GetMagazine(-1), changer->GetSlot(-1), changer->GetImportExport(INT32_MIN)}),
                testing::Each(nullptr));
}

TEST_F(Juke, NamesElementsWithinTheSizeGiven)
{
    const ChangerLibrary changers({plan});
    const auto changer = start();

    const std::tuple<TElementAddress, std::uint32_t, std::string> cases[] = {
        {kSlot3, 80, "Slot 4"},   {kMailSlot, 20, "Import/Export Slot 1"},
        {kMailSlot, 6, "Import"}, {kDrive2, UINT32_MAX, "Drive 3"},
        {kDrive2, 0, ""},         {0x05000000, 80, "Unknown element"},
    };
    for (const auto& [element, size, name] : cases) {
        std::vector<char> buffer(name.size() + 1, '?');
        changer->GetElementName(element, buffer.data(), size);
        EXPECT_EQ(buffer.data(), name);
    }
}

} // namespace
} // namespace drive
