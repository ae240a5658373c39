// Runs the real vintrel application on a headless backend: a parameter file in a scratch
// directory, a key script, and what came out (status, stdout, screens, sounds, the file).
#pragma once

#include "param_layout.h"
#include "screen/headless_backend.h"
#include "temp_dir.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vintrel::testing {

using Script = std::function<void(screen::HeadlessBackend&)>;

struct AppResult {
    int status = -1;
    std::string out;
    std::vector<std::string> snapshots;
    std::vector<screen::SoundEvent> sounds;
    std::size_t keys_left = 0;
    bool keys_ran_out = false;
    std::vector<std::uint8_t> file; // LUMERA.PRM afterwards (empty when there is none)
    std::vector<std::string> files; // every name in the scratch directory afterwards

    int beeps() const; // error beeps heard
};

struct AppOptions {
    std::optional<std::vector<std::uint8_t>> prm; // nothing: no LUMERA.PRM at all
    std::vector<std::string> args;
    screen::HeadlessConfig config;
    std::optional<std::string> lumera_env;
};

// The committed sample block.
const std::vector<std::uint8_t>& sample_prm();

AppResult run_app(const AppOptions& options, const Script& script);
AppResult run_app(const std::vector<std::uint8_t>& prm, const Script& script);

// Compares with setup/tests/golden/NAME.txt; VINTREL_UPDATE_GOLDEN=1 rewrites the file instead.
void expect_golden(const std::string& name, const std::string& screen);

// The little-endian word at an offset of a byte vector.
int word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset);
std::string text_at(const std::vector<std::uint8_t>& bytes, std::size_t offset);

} // namespace vintrel::testing
