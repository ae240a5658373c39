// vintrel_keys: replays keystrokes through the real vintrel application on the headless
// backend and reports the time per key.
//
// Usage: vintrel_keys LUMERA.PRM [KEYS]     (built as <build>/setup/vintrel_keys)
//   Copies the parameter file into a scratch directory, runs vintrel there with a script of
//   KEYS keystrokes (default 10000) that walks the menus, opens every option page and edits
//   strings, numbers, toggles, lists and characters, and prints the mean time per key.
//   Exit status 0 when the mean is under 50 microseconds, 1 otherwise.
#include "app.h"
#include "screen/headless_backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vintrel::screen::HeadlessBackend;

// One round from the main menu back to it, touching every kind of field.
void one_round(HeadlessBackend& hb) {
    for (int i = 0; i < 10; ++i) {
        hb.press("Down");
    }
    hb.type("MG").type("A").press("Tab").type("ATZ S7=45").press("Home").press("Ins").type("X");
    hb.press("Del").press("Enter");
    hb.type("F").press("Tab").type("60").press("Enter").type("H").press("Space").press("Enter");
    hb.press("Esc").type("R").type("A").press("Tab").type("CONNECT^M").press("Enter");
    hb.press("Esc").press("Esc");
    hb.type("TG").type("A").type("T").type("T").press("Down").press("Enter");
    hb.type("I").press("Tab").type("99999").press("Enter").press("Esc");
    hb.press("Esc").type("C").type("A").press("Tab").type("23").press("Enter").press("Esc");
    hb.press("Esc");
    hb.type("K").type("I").press("Space").press("Space").press("Enter").press("Esc");
    hb.type("G").type("F").type("~").press("Enter").type("K").press("Tab").press("Enter");
    hb.press("Esc").press("Esc");
    hb.type("F").type("C").press("End").press("Backspace").type("\\").press("Enter").press("Esc");
    hb.type("P").type("A").press("Tab").type("PROTO").press("Enter").press("Esc");
}

std::size_t round_keys() {
    HeadlessBackend probe;
    one_round(probe);
    return probe.keys_left();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: vintrel_keys LUMERA.PRM [KEYS]\n";
        return 2;
    }
    const std::filesystem::path prm = std::filesystem::absolute(argv[1]);
    const long wanted = argc > 2 ? std::atol(argv[2]) : 10000;

    std::string tmpl = (std::filesystem::temp_directory_path() / "vintrel-keys-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::perror("vintrel_keys: scratch directory");
        return 2;
    }
    const std::filesystem::path dir = tmpl;
    std::filesystem::copy_file(prm, dir / "LUMERA.PRM");
    std::filesystem::current_path(dir);

    HeadlessBackend hb;
    hb.press("Space"); // title screen
    const long rounds = std::max<long>(1, (wanted - 3) / static_cast<long>(round_keys()));
    for (long i = 0; i < rounds; ++i) {
        one_round(hb);
    }
    // Menu moves make up the exact count, then Esc and the answer to the save question.
    while (static_cast<long>(hb.keys_left()) < wanted - 2) {
        hb.press("Down");
    }
    hb.press("Esc").type("n");
    const std::size_t keys = hb.keys_left();

    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    const int status = vintrel::run_vintrel(
        {}, [&]() -> vintrel::screen::Backend& { return hb; }, out);
    const auto stop = std::chrono::steady_clock::now();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);

    if (status != 0 || hb.keys_left() != 0) {
        std::cerr << "vintrel_keys: the run did not end as scripted (status " << status << ", "
                  << hb.keys_left() << " keys left)\n"
                  << out.str();
        return 2;
    }
    const double us = std::chrono::duration<double, std::micro>(stop - start).count();
    const double per_key = us / static_cast<double>(keys);
    std::size_t tones = 0;
    for (const auto& s : hb.sounds()) {
        tones += s.kind == vintrel::screen::SoundEvent::Kind::Tone ? 1 : 0;
    }
    std::printf("vintrel keys: %zu keystrokes (%ld rounds, %zu refused) in %.1f ms: %.2f us per "
                "key (target: under 50 us)\n",
                keys, rounds, tones, us / 1000.0, per_key);
    return per_key < 50.0 ? 0 : 1;
}
