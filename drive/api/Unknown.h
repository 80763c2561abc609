#pragma once

#include "drive/api/Abi.h"

#include <utility>

namespace drive {

/// An interface identifier, laid out as a Windows GUID.
struct TGuid
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::array<std::uint8_t, 8> Data4;

    bool operator==(const TGuid&) const = default;
};

/// The identifiers of the library's own interfaces differ only in their first part.
constexpr TGuid LibraryGuid(std::uint32_t first)
{
    return {first, 0x9A8C, 0x11D2, {0xB3, 0x2C, 0x00, 0x60, 0x97, 0xAD, 0x0D, 0x54}};
}

/// The COM result codes that the library gives.
enum class HResult : std::uint32_t
{
    Ok = 0,
    NotImplemented = 0x80004001,
    NoInterface = 0x80004002,
    NullPointer = 0x80004003,
};

/// COM's IUnknown. In every interface the order of the methods is the order of the binary table.
class IUnknown
{
public:
    static constexpr TGuid kId{0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HResult DRIVE_STDCALL QueryInterface(const TGuid* id, void** object) noexcept = 0;
    virtual std::uint32_t DRIVE_STDCALL AddRef() noexcept = 0;
    virtual std::uint32_t DRIVE_STDCALL Release() noexcept = 0;

protected:
    ~IUnknown() = default;
};

/// COM's IDispatch. The library has no type information, so these methods only take up their places.
class IDispatch : public IUnknown
{
public:
    using Parent = IUnknown;
    static constexpr TGuid kId{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HResult DRIVE_STDCALL GetTypeInfoCount(std::uint32_t* count) noexcept = 0;
    virtual HResult DRIVE_STDCALL GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** info) noexcept = 0;
    virtual HResult DRIVE_STDCALL GetIDsOfNames(const TGuid* id, void* names, std::uint32_t count, std::uint32_t locale,
                                                std::int32_t* members) noexcept = 0;
    virtual HResult DRIVE_STDCALL Invoke(std::int32_t member, const TGuid* id, std::uint32_t locale,
                                         std::uint16_t flags, void* parameters, void* result, void* exception,
                                         std::uint32_t* badArgument) noexcept = 0;

protected:
    ~IDispatch() = default;
};

/// One counted reference to an interface, or none.
///
/// It is also how a method yields an interface. A class with a destructor is returned through the address of the
/// caller's variable, which goes on the stack ahead of `this`: just what the binary interface lays down.
template <class Interface>
class Ref
{
public:
    /// Asks for a result that leaves the caller's variable as it was passed.
    struct Untouched
    {};

    Ref() : object(nullptr) {}
    explicit Ref(Untouched) {} // NOLINT(clang-analyzer-optin.cplusplus.UninitializedObject)

    /// Takes a reference of its own.
    explicit Ref(Interface* shared) : object(shared)
    {
        if (object)
            object->AddRef();
    }

    /// Takes over a reference that has already been counted.
    static Ref Adopt(Interface* counted)
    {
        Ref ref;
        ref.object = counted;
        return ref;
    }

    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(other.Detach()) {}

    template <class Derived>
    Ref(Ref<Derived> other) : object(other.Detach())
    {}

    Ref& operator=(Ref other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }

    ~Ref()
    {
        if (object)
            object->Release(); // NOLINT(clang-analyzer-cplusplus.NewDelete): the analyser cannot count references
    }

    Interface* Get() const { return object; }
    Interface* operator->() const { return object; }
    Interface& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    /// Hands the reference over to the caller.
    Interface* Detach() { return std::exchange(object, nullptr); }

    /// The same object by another of its interfaces; none when it has no such interface.
    template <class Other>
    Ref<Other> As() const
    {
        void* other = nullptr;
        if (object)
            object->QueryInterface(&Other::kId, &other);
        return Ref<Other>::Adopt(static_cast<Other*>(other));
    }

private:
    Interface* object;
};

} // namespace drive
