#pragma once
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

/// An atomic shared pointer: the standard one where the library has it, else the same operations
/// under a lock (the browser build's library lacks it).
template <class T>
class AtomicShared {
  public:
    explicit AtomicShared(std::shared_ptr<T> initial) : value(std::move(initial)) {}
#if defined(__cpp_lib_atomic_shared_ptr)
    std::shared_ptr<T> load() const { return value.load(); }
    void store(std::shared_ptr<T> next) { value.store(std::move(next)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return value.compare_exchange_weak(expected, std::move(desired));
    }

  private:
    std::atomic<std::shared_ptr<T>> value;
#else
    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex);
        return value;
    }
    void store(std::shared_ptr<T> next) {
        std::lock_guard lock(mutex);
        value = std::move(next);
    }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::lock_guard lock(mutex);
        if (value == expected) {
            value = std::move(desired);
            return true;
        }
        expected = value;
        return false;
    }

  private:
    mutable std::mutex mutex;
    std::shared_ptr<T> value;
#endif
};

}  // namespace engine
