#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it when the test ends. Files are written byte for byte, so line ends and encodings are exact.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            m_path = base / ("abacor_script_test_" + std::to_string(random()) + "_" +
                             std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `bytes` to the file `name` in this folder and returns its full path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const auto file = m_path / name;
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    // The full path of `name` in this folder, whether or not it exists.
    std::string PathOf(std::string_view name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
