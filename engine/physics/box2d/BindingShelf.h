#pragma once
#include <vector>

namespace engine {

/// Keeps released bindings of one kind for reuse, lists and all: an object that goes in and out of
/// the world again and again (a pooled arrow shot anew, an effect handed out again) then costs no
/// allocation once the shelf has what the level needs. `T::Clear()` resets a binding to a fresh one
/// while keeping the capacity of its lists.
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
        if (spare.empty()) return new T;
        T* t = spare.back();
        spare.pop_back();
        return t;
    }
    void Put(T* t) {
        t->Clear();
        spare.push_back(t);
    }

  private:
    std::vector<T*> spare;
};

}  // namespace engine
