#pragma once

#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/ChangerLibrary.h"
#include "tests/support/drive/SimulatedChanger.h"
#include "tests/support/drive/library/DriveLibrary.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <gmock/gmock.h>

namespace drive {

/// A machine with one free drive and a changer of two readers and a recorder, six slots and an import/export slot.
/// Only slot 3 holds a disc.
class ChangerMachine : public testing::Test
{
protected:
    static constexpr TElementAddress kSlot0 = 0x02000000;
    static constexpr TElementAddress kSlot3 = 0x02000003;
    static constexpr TElementAddress kMailSlot = 0x03000000;
    static constexpr TElementAddress kDrive0 = 0x04000000;
    static constexpr TElementAddress kDrive2 = 0x04000002;

    /// What the change callback was told.
    struct Change
    {
        void* changer;
        TElementAddress element;
    };

    static inline std::vector<Change> changes;

    static void DRIVE_REGISTER noteChange(void* changer, TElementAddress element)
    {
        changes.push_back({changer, element});
    }

    static std::vector<TElementAddress> takeChangedElements()
    {
        std::vector<TElementAddress> elements;
        for (const Change& change : std::exchange(changes, {}))
            elements.push_back(change.element);
        return elements;
    }

    ChangerMachine()
    {
        changes.clear();
        robot.slots.resize(6);
        robot.slots[3] = support::audioDisc();
        robot.importExportSlots.resize(1);
        robot.drives = {&firstReader, &secondReader, &recorder};

        bus.attach(freeDrive, {0, 0});
        bus.attach(robot, plan.address);
        for (std::size_t i = 0; i < robot.drives.size(); ++i)
            bus.attach(*robot.drives[i], plan.drives[i]);
        bus.completeLater();
    }

    /// Starts the library and yields its first changer.
    Ref<IJukeBox> start()
    {
        EXPECT_EQ(library.start(), InitResult::Done);
        return library.changers()->GetItem(0).As<IJukeBox>();
    }

    support::ChangerPlan plan{
        .address = {1, 6}, .drives = {{1, 2}, {1, 0}, {1, 1}}, .magazineSizes = {2, 4}, .importExportCount = 1};
    support::CleanDriveRegistry registry;
    support::SimulatedDrive freeDrive;
    support::SimulatedDrive firstReader;
    support::SimulatedDrive secondReader;
    support::SimulatedDrive recorder{support::recorderModel()};
    support::SimulatedChanger robot;
    support::AspiBus bus;
    support::AspiLayer layer{bus};
    support::DriveLibrary library;
};

} // namespace drive
