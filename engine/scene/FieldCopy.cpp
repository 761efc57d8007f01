/*
 * Copies designer fields by flattening them into a list of values and replaying that list onto
 * another object of the same type. Both passes go through VisitFields, so a value finds its field
 * by position alone and names are ignored. A record adds nothing of its own to the list, only its
 * fields.
 */
#include "engine/scene/FieldCopy.h"

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
namespace {

class SnapshotWriter final : public FieldVisitor {
public:
    explicit SnapshotWriter(std::vector<FieldSnapshot::Value>& out) : values(out) {}
    void Field(const char*, bool& v) override { values.emplace_back(v); }
    void Field(const char*, int& v) override { values.emplace_back(v); }
    void Field(const char*, float& v) override { values.emplace_back(v); }
    void Field(const char*, std::string& v) override { values.emplace_back(v); }
    void Field(const char*, Vec2& v) override { values.emplace_back(v); }
    void Field(const char*, Vec3& v) override { values.emplace_back(v); }
    void Field(const char*, Rgba& v) override { values.emplace_back(v); }
    // A handle whose target is gone is stored as an empty RefTarget.
    void Field(const char*, RefBase& v) override { values.emplace_back(v.Target()); }
    void List(const char*, ListAccess& list) override {
        // The size goes first so that the reader can resize before it visits elements: the ints
        // {4, 7} become size 2, then 4, then 7.
        values.emplace_back(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void Record(const char*, RecordAccess& record) override { record.VisitFields(*this); }
    using FieldVisitor::Field;

private:
    std::vector<FieldSnapshot::Value>& values;
};

class SnapshotReader final : public FieldVisitor {
public:
    SnapshotReader(const std::vector<FieldSnapshot::Value>& in, const std::function<RefTarget(RefTarget)>& map)
        : values(in), remap(map) {}
    void Field(const char*, bool& v) override { Take(v); }
    void Field(const char*, int& v) override { Take(v); }
    void Field(const char*, float& v) override { Take(v); }
    void Field(const char*, std::string& v) override { Take(v); }
    void Field(const char*, Vec2& v) override { Take(v); }
    void Field(const char*, Vec3& v) override { Take(v); }
    void Field(const char*, Rgba& v) override { Take(v); }
    void Field(const char*, RefBase& v) override {
        RefTarget t{};
        Take(t);
        // With no remap function the copy points at the same target as the source.
        v.Rebind(remap ? remap(t) : t);
    }
    void List(const char*, ListAccess& list) override {
        size_t n = 0;
        Take(n);
        list.Resize(n);
        for (size_t i = 0; i < n; ++i) list.VisitElement(i, *this);
    }
    void Record(const char*, RecordAccess& record) override { record.VisitFields(*this); }
    using FieldVisitor::Field;

private:
    template <class V>
    void Take(V& v) {
        // The field lists of one type are the same on both sides; a mismatch means a field list
        // that depends on state, which is a programming fault: stop copying rather than misassign.
        if (pos >= values.size()) return;
        // A value of another type leaves the field as it was but still uses up its position.
        if (const V* p = std::get_if<V>(&values[pos])) v = *p;
        ++pos;
    }
    // Both members are references, so the values and the remap function must outlive the reader.
    const std::vector<FieldSnapshot::Value>& values;
    const std::function<RefTarget(RefTarget)>& remap;
    size_t pos = 0;
};

}  // namespace

// The writer appends to this snapshot's values. The reference returned is good only until the next
// call on the same thread, which replaces the writer.
FieldVisitor& FieldSnapshot::Writer() {
    // The writer lives as long as the snapshot is being filled; keep one per thread of use.
    static thread_local std::unique_ptr<SnapshotWriter> writer;
    writer = std::make_unique<SnapshotWriter>(values);
    return *writer;
}

void FieldSnapshot::Read(const std::function<void(FieldVisitor&)>& visit,
                         const std::function<RefTarget(RefTarget)>& remap) const {
    SnapshotReader reader(values, remap);
    visit(reader);
}

// Everything is read from the source before the target is touched; references are remapped in the
// second pass.
void CopyFields(Component& from, Component& to, const std::function<RefTarget(RefTarget)>& remap) {
    std::vector<FieldSnapshot::Value> values;
    SnapshotWriter writer(values);
    from.VisitFields(writer);
    SnapshotReader reader(values, remap);
    to.VisitFields(reader);
}

}  // namespace engine
