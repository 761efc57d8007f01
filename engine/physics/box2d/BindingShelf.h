#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

/// Makes `list` hold at least `n` elements without reallocating, growing it geometrically: the
/// lists that hold at most one entry per binding grow here, when a binding is made (which allocates
/// anyway), and never on a later push.
template <class List>
void KeepRoomFor(List& list, size_t n) {
    if (n > list.capacity()) list.reserve(std::max(n, 2 * list.capacity()));
}

/// Keeps released bindings of one kind for reuse, lists and all: an object that goes in and out of
/// the world again and again (a pooled arrow shot anew, an effect handed out again) then costs no
/// allocation once the shelf has what the level needs. `T::Clear()` resets a binding to a fresh one
/// while keeping the capacity of its lists; `T::Reserve()` gives a newly made one room for what most
/// objects need, so that a shelved binding handed to another object rarely has to grow.
template <class T>
class BindingShelf {
  public:
    BindingShelf() = default;
    BindingShelf(const BindingShelf&) = delete;
    BindingShelf& operator=(const BindingShelf&) = delete;
    ~BindingShelf() {
        for (T* t : spare) delete t;
    }

    T* Take() {
        if (spare.empty()) {
            ++made;
            KeepRoomFor(spare, made);  // so that putting every binding back never allocates
            T* t = new T;
            t->Reserve();
            return t;
        }
        T* t = spare.back();
        spare.pop_back();
        return t;
    }
    void Put(T* t) {
        t->Clear();
        spare.push_back(t);
    }

    /// Bindings made so far: no more than these are ever in use or on the shelf.
    size_t Made() const { return made; }

  private:
    std::vector<T*> spare;
    size_t made = 0;
};

}  // namespace engine
