#include "drive/host/ReaderInterface.h"

namespace drive {
namespace {

// A host keeps the routine that it fetched, whatever mode is selected later, so each has an entry of its own.
template <ReadRoutine Routine>
Result DRIVE_STDCALL ReadForHost(void* object, std::int32_t lba, std::int32_t count, TSectorMode mode,
                                 void* buffer) noexcept
{
    return Attempted([&] {
        const ByteSpan sectors = HostSectors(buffer, count, ReadSizeOf(mode).value_or(0));
        return HostRecord(static_cast<TCDRomDevice*>(object)).ReadSectors(Routine, lba, count, mode, sectors);
    });
}

decltype(TReadSectorsProc::Code) EntryOf(ReadRoutine routine)
{
    switch (routine) {
    case ReadRoutine::ReadSectors6:
        return ReadForHost<ReadRoutine::ReadSectors6>;
    case ReadRoutine::ReadSectors10:
        return ReadForHost<ReadRoutine::ReadSectors10>;
    case ReadRoutine::ReadSectorsCD:
        return ReadForHost<ReadRoutine::ReadSectorsCD>;
    case ReadRoutine::ReadSectorsD4:
        return ReadForHost<ReadRoutine::ReadSectorsD4>;
    case ReadRoutine::ReadSectorsD8Or10:
        return ReadForHost<ReadRoutine::ReadSectorsD8Or10>;
    case ReadRoutine::ReadSectorsDefault:
        break;
    }
    return ReadForHost<ReadRoutine::ReadSectorsDefault>;
}

} // namespace

TReadSectorsProc CurrentReadRoutine(TCDRomDevice& device)
{
    const auto routine = device.CurrentRoutine();
    return routine ? TReadSectorsProc{EntryOf(*routine), &device} : TReadSectorsProc{};
}

Ref<IBlockDevice> ExposeReader(std::unique_ptr<TCDRomDevice> reader)
{
    return MakeRef<ReaderInterface<ICDRomDevice, TCDRomDevice>>(std::move(reader));
}

} // namespace drive
