/*
 * Turns one node's JSON object into typed C++ values and throws a ContentError for content it
 * cannot accept. The typed reads share one path: Has tests for the key, At records it as consumed,
 * and the value is then converted or rejected. CheckAllRead compares the object's keys with that
 * record, so it has to run after the last read. References to objects are queued as fixups
 * instead, because their targets may not exist until the whole tree is built.
 */
#include "engine/assets/FieldReader.h"

#include <cstdio>

namespace engine {
namespace {

std::string FieldName(const char* key) { return std::string("field \"") + key + "\""; }

// A list of exactly `n` numbers that fit a float.
bool FloatList(const nlohmann::json& v, size_t n) {
    // The exact size is settled here, so callers may index the entries without a further check.
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& e : v)
        if (!ContentJson::IsFloat(e)) return false;
    return true;
}

} // namespace

// Only a reference to the JSON is kept, so the document must outlive the reader. A null fixup list
// is allowed and means that object references are rejected.
FieldReader::FieldReader(const nlohmann::json& f, std::vector<ContentFixup>* fx) : fields(f), fixups(fx) {
    if (!fields.is_object()) throw ContentError("the fields must be a JSON object");
}

bool FieldReader::Has(const char* key) const { return fields.contains(key); }

// The key counts as read before its value is converted. Callers test Has first, since at() throws
// the JSON library's own exception for an absent key.
const nlohmann::json& FieldReader::At(const char* key) {
    consumed.insert(key);
    return fields.at(key);
}

void FieldReader::Fail(const std::string& message) const { throw ContentError(message); }

bool FieldReader::Read(const char* key, float& out) {
    if (!Has(key)) return false;
    out = ContentJson::Float(At(key), FieldName(key));
    return true;
}

bool FieldReader::Read(const char* key, int& out) {
    if (!Has(key)) return false;
    out = ContentJson::Int(At(key), FieldName(key));
    return true;
}

bool FieldReader::Read(const char* key, bool& out) {
    if (!Has(key)) return false;
    out = ContentJson::Bool(At(key), FieldName(key));
    return true;
}

bool FieldReader::Read(const char* key, std::string& out) {
    if (!Has(key)) return false;
    out = ContentJson::Text(At(key), FieldName(key));
    return true;
}

bool FieldReader::Read(const char* key, std::vector<std::string>& out) {
    if (!Has(key)) return false;
    const auto& v = At(key);
    if (!v.is_array()) Fail(FieldName(key) + " must be a list of texts");
    // A list in the content replaces the default entries instead of adding to them. The type check
    // comes first, so a value that is not a list leaves them alone.
    out.clear();
    for (const auto& e : v) out.push_back(ContentJson::Text(e, "each entry of " + FieldName(key)));
    return true;
}

bool FieldReader::Read(const char* key, std::vector<float>& out) {
    if (!Has(key)) return false;
    const auto& v = At(key);
    if (!v.is_array()) Fail(FieldName(key) + " must be a list of numbers");
    out.clear();
    for (const auto& e : v) out.push_back(ContentJson::Float(e, "each entry of " + FieldName(key)));
    return true;
}

bool FieldReader::Read(const char* key, Vector2& out) {
    if (!Has(key)) return false;
    const auto& v = At(key);
    if (!FloatList(v, 2)) Fail(FieldName(key) + " must be 2 numbers");
    out = Vector2(v[0].get<float>(), v[1].get<float>());
    return true;
}

bool FieldReader::Read(const char* key, Vector3& out) {
    if (!Has(key)) return false;
    const auto& v = At(key);
    // A lone number is accepted for any Vector3 field, not just for scale.
    if (v.is_number()) {
        out = Vector3(ContentJson::Float(v, FieldName(key)));
        return true;
    }
    if (!FloatList(v, 3)) Fail(FieldName(key) + " must be 3 numbers");
    out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
}

bool FieldReader::Read(const char* key, Color& out) {
    if (!Has(key)) return false;
    const auto& v = At(key);
    const std::string bad = FieldName(key) + " must be [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Alpha starts at 255 so that the six-digit form, which never writes it, comes out opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested as well because sscanf ignores whatever follows its last
        // conversion. "#FF8000" gives 255, 128, 0 and the preset 255, which is about (1, 0.5, 0,
        // 1).
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) Fail(bad);
        out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return true;
    }
    if (!FloatList(v, 3) && !FloatList(v, 4)) Fail(bad);
    // List components are taken as they are, without clamping to 0..1; a missing fourth one means
    // opaque.
    out = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
    return true;
}

const nlohmann::json* FieldReader::Raw(const char* key) {
    if (!Has(key)) return nullptr;
    return &At(key);
}

void FieldReader::ReadObjectRef(const char* key, Ref<GameObject>& out) {
    std::string path;
    if (!Read(key, path)) return;
    if (!fixups) Fail(FieldName(key) + ": references to objects are not allowed here");
    // The closure keeps the address of the caller's Ref, so the object holding it must not move or
    // die before the fixups are applied.
    Ref<GameObject>* target = &out;
    fixups->push_back({path, key, [target](GameObject* g) {
                           *target = g;
                           return true;
                       }});
}

void FieldReader::CheckAllRead() const {
    // "type" is exempt because it selects the component instead of being one of its fields. The
    // first unknown key throws, so one is reported at a time.
    for (const auto& [key, _] : fields.items())
        if (key != "type" && !consumed.count(key)) Fail("unknown field \"" + key + "\"");
}

} // namespace engine
