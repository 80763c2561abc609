#pragma once

#include "drive/api/Unknown.h"

#include <atomic>
#include <type_traits>

namespace drive {

/// Whether `id` names this interface or one that it extends.
template <class Interface>
bool Implements(const TGuid& id)
{
    if constexpr (std::is_same_v<Interface, IUnknown>)
        return id == IUnknown::kId;
    else
        return id == Interface::kId || Implements<typename Interface::Parent>(id);
}

/// The IUnknown part of an object that the host holds. It is deleted with its last reference.
template <class Interface>
class RefCounted : public Interface
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    HResult DRIVE_STDCALL QueryInterface(const TGuid* id, void** object) noexcept final
    {
        if (!object)
            return HResult::NullPointer;
        if (!id || !Implements<Interface>(*id)) {
            *object = nullptr;
            return HResult::NoInterface;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return HResult::Ok;
    }

    std::uint32_t DRIVE_STDCALL AddRef() noexcept final { return ++references; }

    std::uint32_t DRIVE_STDCALL Release() noexcept final
    {
        const std::uint32_t left = --references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Declared here and not in the interface, so that it takes its place in the table behind all that hosts call.
    virtual ~RefCounted() = default;

private:
    std::atomic<std::uint32_t> references = 0;
};

/// A new object with its first reference.
template <class Object, class... Arguments>
Ref<Object> MakeRef(Arguments&&... arguments)
{
    return Ref<Object>(new Object(std::forward<Arguments>(arguments)...));
}

} // namespace drive
