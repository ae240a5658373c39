// A fresh working directory for a test's files, left again at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace morvelin::testing {

class TempDir {
  public:
    TempDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = ::testing::TempDir() + "morvelin-XXXXXX";
        // mkdtemp fills in the XXXXXX inside pattern's own buffer; the process then works in the
        // new directory, so relative names such as Write's land there.
        path_ = mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        // The working directory is given back before the tree is removed.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    // Copying is deleted so that only one object restores the directory and removes it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace morvelin::testing
