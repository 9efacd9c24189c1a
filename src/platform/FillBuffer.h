#pragma once
// Buffers a decoder or a copy fills whole. Growing one leaves the new elements
// uninitialised: zeroing megabytes of pixels or samples that are overwritten at once
// was a fifth of the start-up's CPU. Code that wants zeros asks for them (assign).
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

// std::allocator, except that a value-initialisation (what resize() asks for) is a
// default-initialisation: for bytes and samples, no store at all.
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    using value_type = T;
    DefaultInitAllocator() noexcept = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U>
bool operator==(const DefaultInitAllocator<T>&, const DefaultInitAllocator<U>&) noexcept {
    return true;
}

template <class T> using FillVector = std::vector<T, DefaultInitAllocator<T>>;

} // namespace plat
