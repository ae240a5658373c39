/*
 * Bridges the tests to the external okra assembler and the core. Source is written into a fresh
 * temp folder, okra runs there through a shell pipe, and its S1 records are checked and copied
 * into FlatBus RAM. run_to_loop then steps a Cpu until an instruction jumps to its own address.
 * compare_flags checks a CCR against a letter pattern. ScratchDir and the pipe closer tie cleanup
 * to scope, so a throw anywhere in assemble still removes the folder and closes the pipe.
 */
#include "test_machine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace hc11::test {

namespace {

namespace fs = std::filesystem;

// A scratch folder for one okra run, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder. That is why the
        // pattern is built in a writable std::string.
        std::string pattern = (fs::temp_directory_path() / "hc11-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder under " + pattern);
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload does not throw, so a failed removal cannot escape the destructor
        // during unwinding.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct PipeCloser {
    // A popen stream must be closed with pclose; the unique_ptr runs it on every exit path, throws
    // included.
    void operator()(FILE* f) const { pclose(f); }
};

std::string run_capture(const std::string& command) {
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string out;
    std::array<char, 512> chunk{};
    // Reads until fread returns 0, at end of output or on error.
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        out.append(chunk.data(), n);
    return out;
}

unsigned hex_byte(const std::string& line, std::size_t at) {
    return static_cast<unsigned>(std::stoul(line.substr(at, 2), nullptr, 16));
}

// Each S1 line is "S1", a count, then count bytes: two address bytes, data and a checksum. Other
// record types are skipped. Example: "S104C00086B5" has count 4, and 04+C0+00+86+B5 = 0x1FF, whose
// low byte FF passes. Its single data byte 86 goes to $C000. The data loop runs from byte 2 to
// count-2.
void load_s19(const fs::path& file, FlatBus& bus) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("okra wrote no " + file.string());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Strips the CR of CRLF files so the hex offsets stay right.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("S1", 0) != 0)
            continue;
        const unsigned count = hex_byte(line, 2);
        unsigned sum = count;
        for (unsigned i = 0; i < count; ++i)
            sum += hex_byte(line, 4 + 2 * i);
        if ((sum & 0xFF) != 0xFF)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": bad checksum");
        unsigned address = hex_byte(line, 4) << 8 | hex_byte(line, 6);
        for (unsigned i = 2; i + 1 < count; ++i)
            bus.ram[address++ & 0xFFFF] = static_cast<std::uint8_t>(hex_byte(line, 4 + 2 * i));
    }
}

} // namespace

void assemble(const std::string& source, FlatBus& bus) {
    ScratchDir dir;
    // Success is judged only by okra's summary text, with stderr merged into the captured output.
    // The object must then appear as t.s19 beside the source.
    std::ofstream(dir.path() / "t.asm") << source;
    const std::string out =
        run_capture("cd '" + dir.path().string() + "' && '" OKRA_PATH "' t.asm 2>&1");
    if (out.find("Number of errors 0") == std::string::npos)
        throw std::runtime_error("okra failed on:\n" + source + "\n" + out);
    load_s19(dir.path() / "t.s19", bus);
}

std::uint64_t run_to_loop(Cpu& cpu, unsigned max_steps) {
    std::uint64_t cycles = 0;
    for (unsigned n = 0; n < max_steps; ++n) {
        const unsigned used = cpu.step();
        // Only a completed instruction counts, so a trap or interrupt entry that happens to land
        // on its own start does not end the run. The looping step's cycles are not added.
        if (cpu.last_event() == StepEvent::instruction && cpu.regs().pc == cpu.last_pc())
            return cycles;
        cycles += used;
    }
    throw std::runtime_error("no loop reached within the step limit");
}

std::string compare_flags(std::uint8_t ccr, const std::string& expected) {
    static constexpr char kNames[] = "SXHINZVC";
    std::string diff;
    for (char want : expected) {
        // Clearing bit 0x20 uppercases an ASCII letter: 'c' (0x63) becomes 'C' (0x43). Comparing
        // with the original then tells whether the flag is expected set.
        const char upper = static_cast<char>(want & ~0x20);
        const auto pos = std::string_view(kNames).find(upper);
        // An unknown letter replaces the whole result, dropping any differences found so far.
        if (pos == std::string_view::npos)
            return std::string("unknown flag letter ") + want;
        // The position in SXHINZVC picks the bit from the top: S is 0x80, Z (position 5) is 0x04
        // and C is 0x01.
        const bool set = ccr & (0x80 >> pos);
        if (set != (want == upper))
            diff += std::string(1, upper) + (set ? "=1 " : "=0 ");
    }
    return diff;
}

} // namespace hc11::test
