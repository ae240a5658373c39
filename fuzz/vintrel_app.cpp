// The whole vintrel application on arbitrary input: two bytes give the parameter file's
// length (0-1190), the next bytes its content, every further byte picks a key. Garbage values and
// any key sequence must neither crash nor read out of bounds, and a save may write only block bytes
// 10-1189.
#include "app.h"
#include "screen/headless_backend.h"
#include "screen/named_keys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::array<const char*, 24> kNamedKeys = {
    "Enter", "KeypadEnter", "Esc",         "Tab",     "Backspace", "Space",
    "Up",    "Down",        "Left",        "Right",   "Home",      "End",
    "PgUp",  "PgDn",        "Ins",         "Del",     "Ctrl-End",  "Alt-Z",
    "F1",    "Keypad-Up",   "Keypad-Down", "Keypad+", "Ctrl-A",    "Shift-Tab"};

void add_key(vintrel::screen::HeadlessBackend& hb, std::uint8_t b) {
    if (b < kNamedKeys.size()) {
        hb.press(kNamedKeys[b]);
    } else if (b >= 0x20 && b <= 0x7E) {
        hb.type(std::string(1, static_cast<char>(b)));
    } else {
        hb.key(static_cast<std::uint16_t>(b << 8 | (b & 0x0F)));
    }
}

// The parameter file lives in a scratch directory named by LUMERA (the fuzzer's own working
// directory holds its corpus and must stay where it is).
struct Scratch {
    Scratch() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "vintrel-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::abort();
        }
        dir = tmpl;
        ::setenv("LUMERA", tmpl.c_str(), 1);
    }
    std::filesystem::path dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    constexpr std::size_t kBlock = 1190;
    if (size < 2) {
        return 0;
    }
    const std::size_t want = (data[0] | data[1] << 8) % (kBlock + 1);
    data += 2;
    size -= 2;
    const std::size_t file_size = size < want ? size : want;
    // A tail past the block shows whether a save stays inside bytes 10-1189.
    std::vector<std::uint8_t> file(data, data + file_size);
    if (file_size == kBlock) {
        file.resize(kBlock + 16, 0xA5);
    }
    {
        std::ofstream out(scratch.dir / "LUMERA.PRM", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }

    vintrel::screen::HeadlessBackend hb;
    for (std::size_t i = file_size; i < size && i < file_size + 2000; ++i) {
        add_key(hb, data[i]);
    }
    for (int i = 0; i < 4; ++i) {
        hb.press("Esc");
    }
    hb.type("n");
    std::ostringstream out;
    try {
        vintrel::run_vintrel(
            {}, [&]() -> vintrel::screen::Backend& { return hb; }, out);
    } catch (const vintrel::screen::NoMoreKeys&) {
    }

    std::ifstream in(scratch.dir / "LUMERA.PRM", std::ios::binary);
    const std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(in)), {});
    // Unchanged, or grown to a whole block; the header and the tail as they were.
    if (after.size() != file.size() && after.size() != kBlock) {
        std::abort();
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::uint8_t before = i < file.size() ? file[i] : 0;
        if ((i < 10 || i >= kBlock) && after[i] != before) {
            std::abort();
        }
    }
    return 0;
}
