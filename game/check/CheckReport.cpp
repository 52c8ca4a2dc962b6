/*
 * Formats problems as single lines and keeps the first copy of each in order of arrival. Add,
 * AddMapped and AddLoaderLine differ in how they find the file name, then meet in AddLine.
 */
#include "game/check/CheckReport.h"

#include "game/check/InstanceMap.h"

namespace game {

std::string CheckReport::Format(const std::string& file, const std::string& nodePath, const std::string& message) {
    if (nodePath.empty()) return file + ": " + message;
    return file + ": node \"" + nodePath + "\": " + message;
}

void CheckReport::Add(const std::string& file, const std::string& nodePath, const std::string& message) {
    AddLine(Format(file, nodePath, message));
}

void CheckReport::AddMapped(const InstanceMap& map, const std::string& nodePath, const std::string& message) {
    const auto [file, path] = map.Locate(nodePath);
    Add(file, path, message);
}

void CheckReport::AddLoaderLine(const std::string& file, const std::string& root, const std::string& line) {
    // The loader names files by their full path; the report names them from the asset root.
    std::string text = line;
    // Searching resumes at the erased position, so a line naming two files loses both prefixes.
    for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) text.erase(at, root.size());
    if (text.compare(0, file.size(), file) != 0) text = file + ": " + text;
    AddLine(text);
}

void CheckReport::AddLine(std::string line) {
    // The set takes its copy before the line is moved into the vector; swapping these steps would
    // record an emptied string.
    if (seen.insert(line).second) lines.push_back(std::move(line));
}

void CheckReport::Print(std::FILE* out) const {
    for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

} // namespace game
