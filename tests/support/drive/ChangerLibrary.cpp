#include "tests/support/drive/ChangerLibrary.h"

#include <cstring>
#include <list>
#include <numeric>

namespace support {
namespace {

using Record = std::array<std::uint8_t, 16>;
using ExecuteRoutine = void (*)(drive::SRB_ExecSCSICmd*);

constexpr std::uint32_t kMagazineType = 1;
constexpr std::uint32_t kSlotType = 2;
constexpr std::uint32_t kImportExportType = 3;
constexpr std::uint32_t kDriveType = 4;

/// Changers are not numbered by their place in the list, so that a caller cannot get away with that.
constexpr std::uint8_t kFirstChangerNumber = 7;

#pragma pack(push, 1)

struct StartRecord
{
    std::uint32_t size;
    ExecuteRoutine execute;
};

struct RecordArray
{
    std::uint16_t count;
    const Record* records;
};

struct ChangerInfo
{
    std::array<char, 8> vendor;
    std::array<char, 16> product;
    std::array<char, 5> revision;
    std::uint8_t number;
    std::array<std::uint8_t, 14> unused;
    RecordArray drives;
    RecordArray magazines;
    RecordArray slots;
    RecordArray importExportSlots;
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(ChangerInfo, 68);

/// An entry point has no argument that could say which library is meant.
struct State
{
    ChangerLibrary::Fault fault = ChangerLibrary::Fault::None;
    ExecuteRoutine execute = nullptr;
    std::vector<BusAddress> addresses;
    std::vector<ChangerInfo> infos;
    std::list<std::vector<Record>> arrays;
};

State& state()
{
    static State only;
    return only;
}

std::vector<Record>& addRecords(std::uint32_t type, std::size_t count)
{
    std::vector<Record>& records = state().arrays.emplace_back(count);
    std::uint32_t element = type << 24;
    for (Record& record : records) {
        std::memcpy(record.data(), &element, sizeof element);
        ++element;
    }
    return records;
}

RecordArray arrayOf(const std::vector<Record>& records)
{
    return {static_cast<std::uint16_t>(records.size()), records.data()};
}

void addChanger(const ChangerPlan& plan)
{
    std::vector<Record>& drives = addRecords(kDriveType, plan.drives.size());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        drives[i][12] = plan.drives[i].adapter;
        drives[i][13] = plan.drives[i].target;
    }
    std::vector<Record>& magazines = addRecords(kMagazineType, plan.magazineSizes.size());
    for (std::size_t i = 0; i < magazines.size(); ++i)
        magazines[i][12] = plan.magazineSizes[i];
    const std::size_t slotCount = std::accumulate(plan.magazineSizes.begin(), plan.magazineSizes.end(), 0U);

    ChangerInfo info{.revision = {"1.00"},
                     .number = static_cast<std::uint8_t>(kFirstChangerNumber + state().infos.size()),
                     .drives = arrayOf(drives),
                     .magazines = arrayOf(magazines),
                     .slots = arrayOf(addRecords(kSlotType, slotCount)),
                     .importExportSlots = arrayOf(addRecords(kImportExportType, plan.importExportCount))};
    plan.vendor.copy(info.vendor.data(), info.vendor.size());
    plan.product.copy(info.product.data(), info.product.size());
    state().infos.push_back(info);
    state().addresses.push_back(plan.address);
}

/// The event and its flag are left to the routine that runs the request.
std::uint32_t run(std::uint8_t changer, ByteView cdb, std::span<std::uint8_t> reply = {})
{
    const BusAddress address = state().addresses.at(changer - kFirstChangerNumber);
    drive::SRB_ExecSCSICmd request{.SRB_Cmd = drive::SrbCommand::ExecuteScsi,
                                   .SRB_HaId = address.adapter,
                                   .SRB_Flags = reply.empty() ? std::uint8_t{0} : drive::kSrbDataIn,
                                   .SRB_Target = address.target,
                                   .SRB_BufLen = static_cast<std::uint32_t>(reply.size()),
                                   .SRB_BufPointer = reply.data(),
                                   .SRB_SenseLen = 14,
                                   .SRB_CDBLen = static_cast<std::uint8_t>(cdb.size())};
    std::ranges::copy(cdb, request.CDBByte.begin());
    state().execute(&request);

    if (request.SRB_Status == drive::SrbStatus::Complete)
        return 0;
    return request.SRB_Status == drive::SrbStatus::Error ? readField(request.SenseArea, 12, 2) : ~0U;
}

std::uint8_t typeOf(std::uint32_t element)
{
    return static_cast<std::uint8_t>(element >> 24);
}

std::uint8_t indexOf(std::uint32_t element)
{
    return static_cast<std::uint8_t>(element);
}

std::uint32_t initJukeLibrary(const StartRecord* start)
{
    state().execute = start->execute;
    return start->size == sizeof(StartRecord) && state().fault != ChangerLibrary::Fault::RefusesToStart ? 1 : 0;
}

std::uint32_t getJukeBoxInfo(std::uint8_t* count, const ChangerInfo** infos)
{
    *count = static_cast<std::uint8_t>(state().infos.size());
    *infos = state().fault == ChangerLibrary::Fault::ListsNothing ? nullptr : state().infos.data();
    return state().fault == ChangerLibrary::Fault::FailsToList ? 1 : 0;
}

std::uint32_t initializeElementStatus(std::uint8_t changer)
{
    return run(changer, Bytes{op::kInitializeElementStatus, 0, 0, 0, 0, 0});
}

/// Touches only the bytes that it has something to put into.
std::uint32_t readElementStatus(std::uint8_t changer, std::uint32_t element, std::uint8_t* descriptor)
{
    Bytes reply(28);
    const Bytes cdb = {op::kReadElementStatus, 0, typeOf(element), indexOf(element), 0, 1, 0, 0, 0, 28, 0, 0};
    const std::uint32_t result = run(changer, cdb, reply);
    if (result == 0) {
        descriptor[0] = reply[18] & 0x01;
        descriptor[2] = reply[18] & 0x04;
    }
    return result;
}

std::uint32_t positionToElement(std::uint8_t changer, std::uint32_t element)
{
    return run(changer, Bytes{op::kPositionToElement, 0, 0, 0, typeOf(element), indexOf(element), 0, 0, 0, 0});
}

std::uint32_t moveMedium(std::uint8_t changer, std::uint32_t source, std::uint32_t destination)
{
    return run(changer, Bytes{op::kMoveMedium, 0, 0, 0, typeOf(source), indexOf(source), typeOf(destination),
                              indexOf(destination), 0, 0, 0, 0});
}

std::uint32_t initializeMagazineStatus(std::uint8_t changer, std::uint32_t element)
{
    const bool exists = typeOf(element) == kMagazineType &&
                        indexOf(element) < state().infos.at(changer - kFirstChangerNumber).magazines.count;
    return exists ? initializeElementStatus(changer) : ~0U;
}

/// 0 when the source is full and the destination empty, 1 when the source is not, 2 when the destination is not.
std::uint32_t possibleMove(std::uint8_t changer, std::uint32_t source, std::uint32_t destination)
{
    Record from{};
    Record to{};
    if (readElementStatus(changer, source, from.data()) != 0 || from[0] == 0)
        return 1;
    return readElementStatus(changer, destination, to.data()) != 0 || to[0] != 0 ? 2 : 0;
}

StandIn::Exports exportsWithout(const std::string& missing)
{
    StandIn::Exports exports = {
        {"InitJukeLibrary", reinterpret_cast<void*>(&initJukeLibrary)},
        {"GetJukeBoxInfo", reinterpret_cast<void*>(&getJukeBoxInfo)},
        {"InitializeElementStatus", reinterpret_cast<void*>(&initializeElementStatus)},
        {"ReadElementStatus", reinterpret_cast<void*>(&readElementStatus)},
        {"PositionToElement", reinterpret_cast<void*>(&positionToElement)},
        {"MoveMedium", reinterpret_cast<void*>(&moveMedium)},
        {"InitializeMagazineStatus", reinterpret_cast<void*>(&initializeMagazineStatus)},
        {"PossibleMove", reinterpret_cast<void*>(&possibleMove)},
    };
    exports.erase(missing);
    return exports;
}

} // namespace

ChangerLibrary::ChangerLibrary(const std::vector<ChangerPlan>& plans, Fault fault, const std::string& missingExport)
    : standIn("DSCJUKE.DLL", exportsWithout(missingExport))
{
    state() = {.fault = fault};
    for (const ChangerPlan& plan : plans)
        addChanger(plan);
}

// The real DLL stays loaded to the end of the process, and must not bring these changers into a later test.
ChangerLibrary::~ChangerLibrary()
{
    state() = {.fault = Fault::RefusesToStart};
}

} // namespace support
