#include "drive/host/JukeLibrary.h"

#include "drive/device/Boundary.h"
#include "drive/scsi/AspiLayer.h"
#include "platform/system/ForeignCode.h"
#include "platform/system/Module.h"

namespace drive {
namespace {

// [any thread of the changer library]
void ExecuteJukeSrb(SRB_ExecSCSICmd* request) noexcept
{
    if (request && Performed([request] { SendAndWait(*request); }) != Result::Done)
        request->SRB_Status = SrbStatus::Aborted;
}

/// There is no call to stop the library with, so it is never freed, not even when we are.
void KeepLoaded(const sys::Module& module)
{
    static auto* const kept = new std::optional<sys::Module>;
    *kept = module;
}

} // namespace

std::optional<JukeLibrary> JukeLibrary::Load()
{
    const auto module = sys::Module::load("DSCJUKE.DLL");
    if (!module)
        return std::nullopt;

    const auto find = [&module]<class EntryPoint>(EntryPoint& entryPoint, const char* name) {
        entryPoint = module->find<EntryPoint>(name);
        return entryPoint != nullptr;
    };
    JukeLibrary library{};
    const bool isComplete =
        find(library.InitJukeLibrary, "InitJukeLibrary") && find(library.GetJukeBoxInfo, "GetJukeBoxInfo") &&
        find(library.InitializeElementStatus, "InitializeElementStatus") &&
        find(library.ReadElementStatus, "ReadElementStatus") && find(library.PositionToElement, "PositionToElement") &&
        find(library.MoveMedium, "MoveMedium") && find(library.InitializeMagazineStatus, "InitializeMagazineStatus") &&
        find(library.PossibleMove, "PossibleMove");
    if (!isComplete)
        return std::nullopt;

    KeepLoaded(*module);
    return library;
}

std::span<const TJukeBoxInfo> JukeLibrary::Start() const
{
    // The library is free to keep the address of this record.
    static TJukeInit init{sizeof(TJukeInit), ExecuteJukeSrb};

    std::uint8_t count = 0;
    const TJukeBoxInfo* changers = nullptr;
    bool hasListed = false;
    sys::callForeignCode([&] { hasListed = InitJukeLibrary(&init) != 0 && GetJukeBoxInfo(&count, &changers) == 0; });
    if (!hasListed || !changers)
        return {};
    return {changers, count};
}

} // namespace drive
