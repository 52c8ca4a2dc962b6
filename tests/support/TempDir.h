// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testsupport {

// Ties a randomly named folder under the system's temp directory to the object's lifetime.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("liftshot-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // With ec a failed removal is ignored; an exception leaving the destructor would end the
        // program.
        std::filesystem::remove_all(path, ec);
    }
    // A copy would hold the same path, and the first one destroyed would delete the other's
    // folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    /// Writes a file (creating folders) and returns its full path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const {
        auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes with this statement, before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path path;
};

} // namespace testsupport
