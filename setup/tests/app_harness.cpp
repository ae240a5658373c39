/*
 * Runs the vintrel application in a scratch directory, with LUMERA set or cleared, an optional
 * LUMERA.PRM written first and a scripted headless backend. It then collects the status, output,
 * snapshots, sounds, leftover keys, directory listing and parameter file. The scratch directory
 * and environment guards are locals of run_app, so they are torn down in reverse order after the
 * results are read. The file also compares golden screens and reads parameter bytes.
 */
#include "app_harness.h"

#include "app.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vintrel::testing {

namespace {

// Sets or clears LUMERA for the lifetime of the object.
class LumeraEnv {
  public:
    // Keeps any earlier value so the destructor can restore it, or unset LUMERA if there was none.
    explicit LumeraEnv(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("LUMERA")) {
            old_ = old;
        }
        if (value) {
            ::setenv("LUMERA", value->c_str(), 1);
        } else {
            ::unsetenv("LUMERA");
        }
    }
    // Copying is deleted so that only one object restores the variable.
    LumeraEnv(const LumeraEnv&) = delete;
    LumeraEnv& operator=(const LumeraEnv&) = delete;
    ~LumeraEnv() {
        if (old_) {
            ::setenv("LUMERA", old_->c_str(), 1);
        } else {
            ::unsetenv("LUMERA");
        }
    }

  private:
    std::optional<std::string> old_;
};

} // namespace

int AppResult::beeps() const {
    int n = 0;
    for (const auto& s : sounds) {
        // Counts only 220, 20 tones, the error beep.
        n += s.kind == screen::SoundEvent::Kind::Tone && s.a == 220 && s.b == 20 ? 1 : 0;
    }
    return n;
}

const std::vector<std::uint8_t>& sample_prm() {
    // Read once, on the first call, and kept for the rest of the process.
    static const std::vector<std::uint8_t> bytes = read_file(VINTREL_SAMPLE_PRM);
    return bytes;
}

AppResult run_app(const AppOptions& options, const Script& script) {
    TempDir dir;
    InDir in(dir.path());
    LumeraEnv env(options.lumera_env);
    if (options.prm) {
        write_file("LUMERA.PRM", *options.prm);
    }
    screen::HeadlessBackend backend(options.config);
    // The script runs before the application, so what it sets up on the backend is in place from
    // the first read.
    script(backend);
    std::ostringstream out;
    AppResult r;
    try {
        r.status = run_vintrel(
            options.args, [&]() -> screen::Backend& { return backend; }, out);
    } catch (const screen::NoMoreKeys&) {
        r.keys_ran_out = true;
    }
    r.out = out.str();
    r.snapshots = backend.snapshots();
    r.sounds = backend.sounds();
    r.keys_left = backend.keys_left();
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        r.files.push_back(entry.path().filename().string());
    }
    if (std::filesystem::exists("LUMERA.PRM")) {
        r.file = read_file("LUMERA.PRM");
    }
    return r;
}

AppResult run_app(const std::vector<std::uint8_t>& prm, const Script& script) {
    AppOptions options;
    options.prm = prm;
    return run_app(options, script);
}

void expect_golden(const std::string& name, const std::string& screen) {
    const std::string path = std::string(VINTREL_GOLDEN_DIR) + "/" + name + ".txt";
    // When the variable is set, the file is rewritten and nothing is compared.
    if (std::getenv("VINTREL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << screen;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << "no golden file " << path;
    const std::string want((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(screen, want) << "screen differs from " << path;
}

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The word is signed, so bytes 0xFF 0xFF give -1; .at throws when either byte lies past the
    // end.
    return static_cast<std::int16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::string text_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::string s;
    // Stops at a zero byte or at the end; an offset past the end gives an empty string.
    for (std::size_t i = offset; i < bytes.size() && bytes[i] != 0; ++i) {
        s += static_cast<char>(bytes[i]);
    }
    return s;
}

} // namespace vintrel::testing
