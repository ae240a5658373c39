/*
 * Writes the given lines into one source for the GNU 68HC11 assembler, assembles it in a throwaway
 * folder and hands back each line's bytes and the lines it refused. Each line gets a label cN, and
 * the symbols back and backw are defined before the lines while fwd and fwdw come after them.
 * Error messages are mapped back to line indexes even when assembly fails. On success the .text
 * section is dumped as raw binary and the label addresses from the symbol listing cut it into
 * per-line slices.
 */
#include "gnu_peer.h"

#include "oracle_cases.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace oracle {
namespace {

// Joins text pieces; spares the compiler's false overlap warning on literal + temporary.
template <typename... Parts> std::string cat(const Parts&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

namespace fs = std::filesystem;

// Owns a fresh folder under the system temporary directory and deletes it with all contents on
// destruction; copying is disabled so only one owner ever removes it.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "okra-oracle-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so the writable buffer of pattern is passed and
        // afterwards holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        // Removal failures are swallowed so the destructor never throws.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Returns the command's exit code, or -1 when the process did not exit normally, for instance when
// a signal killed it.
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // rescanned; "bra {L}+2" with "c3" becomes "bra c3+2".
    for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
    return s;
}

std::string hex_value(int v) {
    std::ostringstream s;
    s << "0x" << std::hex << v;
    return s.str();
}

// Counts the back and backw lines that peer_source writes ahead of the first case; rejected_lines
// subtracts them to turn a source line number into a case index.
constexpr std::size_t kPreludeLines = 2;

std::string peer_source(const std::vector<std::string>& lines) {
    std::ostringstream s;
    s << "back = " << hex_value(kBackValue) << "\nbackw = " << hex_value(kWideValue) << "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string label = cat("c", std::to_string(i));
        // Line i becomes "ci: " plus the line with every {L} replaced, so {L}+4 means four bytes
        // past that line's own start.
        s << label << ": " << replace_all(lines[i], "{L}", label) << "\n";
    }
    s << "fwd = " << hex_value(kFwdValue) << "\nfwdw = " << hex_value(kWideValue) << "\n";
    return s.str();
}

// "src.s:123: Error: ..." names the line the peer refused.
std::set<std::size_t> rejected_lines(const std::string& messages, std::size_t count) {
    std::set<std::size_t> rejected;
    std::istringstream in(messages);
    for (std::string line; std::getline(in, line);) {
        // The first colon sits just after "src.s", and stoul below reads the digits after it and
        // stops at the next colon.
        const auto colon = line.find(':');
        if (line.rfind("src.s:", 0) != 0 || line.find(": Error:") == std::string::npos) {
            continue;
        }
        // Example: with three cases, "src.s:5: Error: ..." gives 5 - 2 - 1 = case index 2; numbers
        // inside the prelude or beyond the last case, such as the fwd definitions, are dropped.
        const std::size_t number = std::stoul(line.substr(colon + 1));
        if (number > kPreludeLines && number - kPreludeLines <= count) {
            rejected.insert(number - kPreludeLines - 1);
        }
    }
    return rejected;
}

// Label addresses from the peer's symbol listing: "0000002a t c14".
std::map<std::size_t, std::size_t> label_addresses(const std::string& nm) {
    std::map<std::size_t, std::size_t> addresses;
    std::istringstream in(nm);
    std::string address, type, name;
    // Reads the listing as address, type, name triples; a line with fewer fields would shift the
    // reading of those after it.
    while (in >> address >> type >> name) {
        // Only text-section symbols whose name is c plus digits are kept, so the equated back and
        // fwd symbols are left out; "0000002a t c14" maps index 14 to 42.
        if (name.size() > 1 && name[0] == 'c' && (type == "t" || type == "T")) {
            addresses[std::stoul(name.substr(1))] = std::stoul(address, nullptr, 16);
        }
    }
    return addresses;
}

} // namespace

bool peer_available() {
    return shell("command -v m68hc11-as >/dev/null 2>&1") == 0;
}

PeerRun run_peer(const std::vector<std::string>& lines) {
    ScratchDir dir;
    const fs::path& d = dir.path();
    // The temporary stream is flushed and closed at the end of this statement, before the
    // assembler reads the file.
    std::ofstream(d / "src.s") << peer_source(lines);

    PeerRun run;
    const std::string cd = "cd '" + d.string() + "' && ";
    const int as_status = shell(cd + "m68hc11-as -o src.o src.s 2>as.err");
    run.messages = slurp(d / "as.err");
    // Messages and refused lines are filled even when assembly fails, which is how a batch of
    // lines the peer refuses is still checked line by line.
    run.rejected = rejected_lines(run.messages, lines.size());
    if (as_status != 0) {
        return run;
    }
    // Both tools append their errors to the same file, so on failure it is read again to carry all
    // diagnostics.
    if (shell(cd + "m68hc11-objcopy -O binary -j .text src.o src.bin 2>>as.err") != 0 ||
        shell(cd + "m68hc11-nm src.o >src.nm 2>>as.err") != 0) {
        run.messages = slurp(d / "as.err");
        return run;
    }
    const std::string text = slurp(d / "src.bin");
    const auto addresses = label_addresses(slurp(d / "src.nm"));
    // Every line carries a label, so exactly one address per line is expected; anything else would
    // misalign the slicing below.
    if (addresses.size() != lines.size()) {
        run.messages += "the peer's symbol listing lacks some line labels\n";
        return run;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t begin = addresses.at(i);
        const std::size_t end = i + 1 < lines.size() ? addresses.at(i + 1) : text.size();
        run.bytes.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(begin),
                               text.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // assembled is set only here, so bytes holds one entry per line exactly when it is true.
    run.assembled = true;
    return run;
}

} // namespace oracle
