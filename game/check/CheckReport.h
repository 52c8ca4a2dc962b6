// The problems the content check found: file, node path and what the code needs there.
// Problems inside a nested prefab instance are reported in the prefab's own file (where
// a designer fixes them), and each line is reported once.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace game {

class InstanceMap;

class CheckReport {
public:
    /// A problem of a whole file (`nodePath` empty) or of one node ("Root/Child/Part").
    void Add(const std::string& file, const std::string& nodePath, const std::string& message);
    /// A problem found in `file`'s tree, moved to the file that defines the node.
    void AddMapped(const InstanceMap& map, const std::string& nodePath, const std::string& message);
    /// A line the content loader logged while loading `file` (made relative to the asset root).
    void AddLoaderLine(const std::string& file, const std::string& root, const std::string& line);

    const std::vector<std::string>& Lines() const { return lines; }
    bool Empty() const { return lines.empty(); }
    void Print(std::FILE* out) const;

    /// "file: node "path": message", or "file: message" without a path.
    static std::string Format(const std::string& file, const std::string& nodePath, const std::string& message);

private:
    void AddLine(std::string line);
    std::vector<std::string> lines;
    std::set<std::string> seen;
};

} // namespace game
