#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Handle.h"

namespace engine {

class FieldVisitor;

/// Access to a list field, element by element, for the visitors.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

/// Access to a record field (a plain struct with its own `VisitFields(FieldVisitor&)`).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

/// Each component (and each record) lists its designer fields once, in `VisitFields`:
///     void VisitFields(FieldVisitor& v) override { Base::VisitFields(v); v.Field("walkSpeed", walkSpeed); }
/// The engine walks that one list to copy templates (remapping references), to read data files and to
/// print an object for debugging. Fields not listed are run-time state and start fresh in every copy.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Rgba& v) = 0;
    virtual void Field(const char* name, RefBase& v) = 0;
    virtual void List(const char* name, ListAccess& list) = 0;
    virtual void Record(const char* name, RecordAccess& record) = 0;

    /// Enumerations travel as their integer value.
    template <class E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int i = static_cast<int>(e);
        Field(name, i);
        e = static_cast<E>(i);
    }
    void Field(const char* name, unsigned& u) {
        int i = static_cast<int>(u);
        Field(name, i);
        u = static_cast<unsigned>(i);
    }
    template <class T>
    void Field(const char* name, std::vector<T>& list);
    /// Any struct with `void VisitFields(FieldVisitor&)`.
    template <class T>
        requires requires(T& t, FieldVisitor& v) { t.VisitFields(v); }
    void Field(const char* name, T& record);
};

namespace detail {
template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : vec(v) {}
    size_t Size() const override { return vec.size(); }
    void Resize(size_t n) override { vec.resize(n); }
    void VisitElement(size_t i, FieldVisitor& v) override { v.Field("", vec[i]); }

private:
    std::vector<T>& vec;
};

template <class T>
class RecordOf final : public RecordAccess {
public:
    explicit RecordOf(T& r) : rec(r) {}
    void VisitFields(FieldVisitor& v) override { rec.VisitFields(v); }

private:
    T& rec;
};
}  // namespace detail

template <class T>
void FieldVisitor::Field(const char* name, std::vector<T>& list) {
    static_assert(!std::is_same_v<T, bool>, "use std::vector<int> for lists of flags");
    detail::VectorAccess<T> access(list);
    List(name, access);
}

template <class T>
    requires requires(T& t, FieldVisitor& v) { t.VisitFields(v); }
void FieldVisitor::Field(const char* name, T& record) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
        Field(name, static_cast<RefBase&>(record));
    } else {
        detail::RecordOf<T> access(record);
        Record(name, access);
    }
}

}  // namespace engine
