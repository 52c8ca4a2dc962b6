// FieldReader: typed reads of one content node's fields (a component's JSON object),
// with an error for a wrong type and, once the reader is done, for every field that no
// read asked for (a misspelt field is an error, not silently ignored).
#pragma once

#include "engine/core/ContentJson.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// A reference from a field to an object of the same content file, resolved after the
/// whole tree is built. Paths are relative to the file's root node ("" is the root).
struct ContentFixup {
    std::string path;
    std::string field;
    std::function<bool(GameObject*)> apply; // false: the target lacks the component
};

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::vector<ContentFixup>* fixups);

    bool Has(const char* key) const;
    /// Marks a key as belonging to the document rather than the node ("kind"), so that
    /// CheckAllRead passes over it.
    void Skip(const char* key) { consumed.insert(key); }
    /// Each Read leaves `out` unchanged when the field is absent and returns whether it was present.
    bool Read(const char* key, float& out);
    bool Read(const char* key, int& out);
    bool Read(const char* key, bool& out);
    bool Read(const char* key, std::string& out);
    bool Read(const char* key, Vector2& out);
    bool Read(const char* key, Vector3& out);
    /// Colour as [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
    bool Read(const char* key, Color& out);
    bool Read(const char* key, std::vector<std::string>& out);
    bool Read(const char* key, std::vector<float>& out);
    /// The raw JSON of a field (marks it read), or nullptr.
    const nlohmann::json* Raw(const char* key);

    /// A reference to an object of the same file by path; resolved once the tree exists.
    void ReadObjectRef(const char* key, Ref<GameObject>& out);
    template <class T>
    void ReadComponentRef(const char* key, Ref<T>& out) {
        std::string path;
        if (!Read(key, path)) return;
        if (!fixups) Fail(std::string("field \"") + key + "\": references to objects are not allowed here");
        Ref<T>* target = &out;
        fixups->push_back({path, key, [target](GameObject* g) {
                               T* c = g->GetComponent<T>();
                               *target = c;
                               return c != nullptr;
                           }});
    }

    /// Throws a ContentError about this node.
    [[noreturn]] void Fail(const std::string& message) const;
    /// Throws when a field was never read.
    void CheckAllRead() const;

private:
    const nlohmann::json& At(const char* key);
    const nlohmann::json& fields;
    std::set<std::string> consumed;
    std::vector<ContentFixup>* fixups;
};

} // namespace engine
