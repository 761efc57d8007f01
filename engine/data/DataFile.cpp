/*
 * Reads and writes JSON through field visitors, so one VisitFields serves both directions.
 * ReadInto parses the text, lets the caller's visit run over a JsonReader, then checks the top
 * record for keys that no field asked for and turns the first fault into a DataError. Write runs
 * the same kind of visit over a JsonWriter and dumps the result. Reader and writer each keep a
 * stack that grows on the way into nested data and shrinks on the way out, and their methods rely
 * on its top being the value in hand.
 */
#include "engine/data/DataFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace engine {
namespace {
using nlohmann::json;

/// Walks the field list against a JSON value; stops at the first fault.
class JsonReader final : public FieldVisitor {
  public:
    // The root frame has an empty path, so Join gives "levels" and not ".levels". Frames point
    // into root, which must outlive the reader.
    JsonReader(const json& root, const RefResolver& r) : resolver(r) { stack.push_back({&root, ""}); }

    bool failed = false;
    std::string failPath, failReason;

    void Field(const char* name, bool& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_boolean()) return Fail(name, "expected true or false");
            v = j->get<bool>();
        }
    }
    void Field(const char* name, int& v) override {
        if (const json* j = Take(name)) {
            // 3.0 and 3e0 parse as floating point, so they are refused here too.
            if (!j->is_number_integer()) return Fail(name, "expected a whole number");
            auto x = j->get<long long>();
            if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
                return Fail(name, "number out of range");
            v = static_cast<int>(x);
        }
    }
    void Field(const char* name, float& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_number()) return Fail(name, "expected a number");
            // Read as a double first so that 1e39, which no float can hold, is refused instead of
            // becoming infinity.
            double d = j->get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return Fail(name, "number out of range");
            v = static_cast<float>(d);
        }
    }
    void Field(const char* name, std::string& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_string()) return Fail(name, "expected a text in double quotes");
            v = j->get<std::string>();
        }
    }
    void Field(const char* name, Vec2& v) override {
        if (const json* j = Take(name)) {
            float a[2];
            if (!Numbers(*j, a, 2)) return Fail(name, "expected [x, y]");
            v = {a[0], a[1]};
        }
    }
    void Field(const char* name, Vec3& v) override {
        if (const json* j = Take(name)) {
            float a[3] = {0, 0, 0};
            // A wrong length is refused before a is written to, so [x, y] still finds z at 0.
            if (!Numbers(*j, a, 3) && !Numbers(*j, a, 2)) return Fail(name, "expected [x, y] or [x, y, z]");
            v = {a[0], a[1], a[2]};
        }
    }
    void Field(const char* name, Rgba& v) override {
        if (const json* j = Take(name)) {
            if (j->is_string()) {
                std::string s = j->get<std::string>();
                if (s.size() == 7 && s[0] == '#') {
                    char* end = nullptr;
                    unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
                    if (end && !*end) {
                        v = Rgba::Hex(static_cast<unsigned>(rgb));
                        return;
                    }
                }
                return Fail(name, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
            }
            float a[4] = {1, 1, 1, 1};
            if (!Numbers(*j, a, 4) && !Numbers(*j, a, 3))
                return Fail(name, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
            v = {a[0], a[1], a[2], a[3]};
        }
    }
    void Field(const char* name, RefBase& v) override {
        if (const json* j = Take(name)) {
            // A null resets the reference, while an absent key leaves it as it was.
            if (j->is_null()) {
                v.Reset();
                return;
            }
            if (!j->is_string()) return Fail(name, "expected a name in double quotes");
            std::string ref = j->get<std::string>();
            // With no resolver every name is refused, so only null gets through.
            if (!resolver || !resolver(ref, v)) return Fail(name, "nothing is called \"" + ref + "\"");
        }
    }
    void List(const char* name, ListAccess& list) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, "expected a list [ ... ]");
        list.Resize(j->size());
        for (size_t i = 0; i < j->size() && !failed; ++i) {
            // Each element gets its own frame, with a path such as "waves[0]". The element flag
            // tells the next Take to hand over that value whole, since an element has no key to
            // look up.
            stack.push_back({&(*j)[i], Path(name) + "[" + std::to_string(i) + "]"});
            element = true;
            list.VisitElement(i, *this);
            // Cleared in case VisitElement took nothing; otherwise the next named field would
            // receive the whole enclosing record.
            element = false;
            stack.pop_back();
        }
    }
    void Record(const char* name, RecordAccess& record) override {
        // Must come before Take, which clears element. A record in a list keeps the path
        // "waves[0]"; a named one adds its name.
        std::string path = element ? stack.back().path : Path(name);
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_object()) return Fail(name, "expected a record { ... }");
        stack.push_back({j, path});
        record.VisitFields(*this);
        // Has to run after the fields have marked their keys and before the frame that holds the
        // marks is popped.
        CheckUnknownKeys();
        stack.pop_back();
    }
    using FieldVisitor::Field;

    void CheckUnknownKeys() {
        if (failed) return;
        Frame& f = stack.back();
        if (!f.value->is_object()) return;
        for (auto it = f.value->begin(); it != f.value->end(); ++it)
            if (!f.used.count(it.key())) {
                failed = true;
                failPath = Join(f.path, it.key());
                failReason = "unknown field";
                return;
            }
    }

  private:
    struct Frame {
        const json* value;
        std::string path;
        std::set<std::string> used;
    };

    /// The value of `name` in the current record, or of the current list element.
    const json* Take(const char* name) {
        // After a fault Take yields null for each later field, so the rest of the visit runs
        // through without reading more.
        if (failed) return nullptr;
        Frame& f = stack.back();
        if (element) {
            element = false;  // the element itself; nested fields are looked up by name
            pendingElementPath = f.path;
            return f.value;
        }
        if (!f.value->is_object()) {
            Fail(name, "expected a record { ... }");
            return nullptr;
        }
        auto it = f.value->find(name);
        // An absent key is no fault: the field keeps the value it came with.
        if (it == f.value->end()) return nullptr;
        f.used.insert(name);
        pendingElementPath.clear();
        return &*it;
    }
    static bool Numbers(const json& j, float* out, size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    static std::string Join(const std::string& a, const std::string& b) {
        return a.empty() ? b : a + "." + b;
    }
    std::string Path(const char* name) const { return Join(stack.back().path, name); }
    void Fail(const char* name, const std::string& reason) {
        if (failed) return;
        failed = true;
        // A list element is reported as "waves[0]", since the name passed for it is no key in the
        // file.
        failPath = !pendingElementPath.empty() ? pendingElementPath : Path(name);
        failReason = reason;
    }

    std::vector<Frame> stack;
    const RefResolver& resolver;
    bool element = false;
    std::string pendingElementPath;
};

// Builds the tree from the inside out: a list or record is filled at the top of the stack, popped,
// then put into the one below.
class JsonWriter final : public FieldVisitor {
  public:
    JsonWriter() { stack.push_back(json::object()); }
    json Result() { return stack.back(); }
    void Field(const char* n, bool& v) override { Put(n, v); }
    void Field(const char* n, int& v) override { Put(n, v); }
    // The float is stored as a double, so 0.1f prints as 0.10000000149011612.
    void Field(const char* n, float& v) override { Put(n, v); }
    void Field(const char* n, std::string& v) override { Put(n, v); }
    void Field(const char* n, Vec2& v) override { Put(n, json::array({v.x, v.y})); }
    void Field(const char* n, Vec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    void Field(const char* n, Rgba& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
    // A live reference becomes a fixed placeholder, so its name can't be recovered from the
    // output.
    void Field(const char* n, RefBase& v) override { Put(n, v.IsAlive() ? json("<ref>") : json(nullptr)); }
    void List(const char* n, ListAccess& list) override {
        stack.push_back(json::array());
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
        json a = stack.back();
        stack.pop_back();
        Put(n, a);
    }
    void Record(const char* n, RecordAccess& r) override {
        stack.push_back(json::object());
        r.VisitFields(*this);
        json o = stack.back();
        stack.pop_back();
        Put(n, o);
    }
    using FieldVisitor::Field;

  private:
    void Put(const char* n, json v) {
        // Elements of a list are appended and their name dropped; fields of a record are keyed by
        // it.
        if (stack.back().is_array())
            stack.back().push_back(std::move(v));
        else
            stack.back()[n] = std::move(v);
    }
    std::vector<json> stack;
};

}  // namespace

// Gives "a.json: waves[0].enemy: unknown field", or just file and reason when the fault has no
// path.
std::string DataError::Message() const {
    std::string m = file;
    if (!path.empty()) m += ": " + path;
    return m + ": " + reason;
}

bool DataFile::ReadText(const std::string& path, std::string& text, DataError& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = {path, "", "cannot open the file"};
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

// visit writes to its target as it goes, so a fault halfway leaves the earlier fields changed.
// Read avoids this by visiting a copy.
bool DataFile::ReadInto(std::string_view jsonText, const std::string& fileName,
                        const std::function<void(FieldVisitor&)>& visit, DataError& error,
                        const RefResolver& resolver) {
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        // A syntax error, and also a number too large for any type (1e99999), which is no parse error.
        error = {fileName, "", std::string("not valid JSON (") + e.what() + ")"};
        return false;
    }
    if (!root.is_object()) {
        error = {fileName, "", "expected a record { ... } at the top"};
        return false;
    }
    JsonReader reader(root, resolver);
    visit(reader);
    reader.CheckUnknownKeys();
    if (reader.failed) {
        error = {fileName, reader.failPath, reader.failReason};
        return false;
    }
    return true;
}

std::string DataFile::Write(const std::function<void(FieldVisitor&)>& visit) {
    JsonWriter w;
    visit(w);
    // Keys come out sorted by name, not in field order, as nlohmann::json keeps objects in a
    // sorted map.
    return w.Result().dump(2);
}

}  // namespace engine
