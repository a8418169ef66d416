#include "platform/Files.h"

#include <new>

namespace zelk::platform {

// The page's memory is the module's heap: a file's bytes are a block of it.
std::byte* AllocateFileMemory(std::size_t size) {
    if (size == 0) return nullptr;
    return static_cast<std::byte*>(::operator new (size, std::align_val_t{8}));
}

void FreeFileMemory(std::byte* memory, std::size_t) noexcept {
    ::operator delete (memory, std::align_val_t{8});
}

}  // namespace zelk::platform
