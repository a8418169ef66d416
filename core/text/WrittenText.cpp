#include "text/WrittenText.h"

#include <algorithm>

namespace zelk::text {

void WrittenText::Append(std::u16string_view text) {
    if (capacity_ - size_ < text.size()) {
        // Doubled, so that a long output costs few copies.
        const std::size_t capacity =
            std::max({capacity_ * 2, size_ + text.size(), std::size_t{1024}});
        std::unique_ptr<char16_t[]> units(
            new char16_t[capacity]);  // left unset: written before read
        std::copy_n(units_.get(), size_, units.get());
        units_ = std::move(units);
        capacity_ = capacity;
    }
    std::copy(text.begin(), text.end(), units_.get() + size_);
    size_ += text.size();
}

}  // namespace zelk::text
