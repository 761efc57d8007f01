#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

/// The latest `Capacity` items pushed, oldest first. The storage is made once, at the first push; after
/// that a push overwrites the oldest item in place (so an item that owns memory, a string say, reuses
/// it) and never allocates for the window itself.
template <class T, size_t Capacity>
class RingWindow {
    static_assert(Capacity > 0);

  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingWindow* of, size_t at) : window(of), index(at) {}
        reference operator*() const { return (*window)[index]; }
        pointer operator->() const { return &(*window)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index;
            return was;
        }
        bool operator==(const const_iterator& o) const { return index == o.index; }

      private:
        const RingWindow* window = nullptr;
        size_t index = 0;
    };

    /// The slot of a new newest item (the oldest one's, once the window is full), to be assigned.
    T& PushSlot() {
        if (items.empty()) items.resize(Capacity);
        size_t slot = (oldest + count) % Capacity;
        if (count < Capacity)
            ++count;
        else
            oldest = (oldest + 1) % Capacity;
        return items[slot];
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](size_t i) const { return items[(oldest + i) % Capacity]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }
    /// Forgets the items (their slots, and what they own, stay for reuse).
    void clear() {
        oldest = 0;
        count = 0;
    }

  private:
    std::vector<T> items;
    size_t oldest = 0;
    size_t count = 0;
};

}  // namespace engine
