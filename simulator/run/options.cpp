/*
 * Turns the command line into Options or a single error message. Each option name is looked up in
 * one of two tables of lambdas that write into a local Options: flags that take no value, and
 * options that take one either after '=' or as the next argument. Numbers go through parse_number
 * and faults through parse_fault, and the first error stops parsing. Repeated options overwrite
 * earlier ones, except --load and stuck faults, which accumulate.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace run {

// Printed by main on --help and after any option error.
const char* const kUsage =
    "usage: korvena-sim [options]\n"
    "  --link PATH           serial port on a pseudo-terminal linked at PATH\n"
    "                        (default: the port is stdin/stdout)\n"
    "  --speed X             simulated time = X times real time (default 1; 0 = flat out)\n"
    "  --boot bootstrap|flash  reset into special bootstrap mode (default) or normal\n"
    "                        expanded mode through the flash's reset vector\n"
    "  --flash FILE          the flash image (64 KB, made when missing, saved on change and\n"
    "                        at exit); internal EEPROM and CONFIG go in FILE.eeprom\n"
    "  --load FILE.s19       put S-records into flash or RAM before reset (repeatable)\n"
    "  --reset-on-open       reset whenever the host opens the port (default with --link)\n"
    "  --no-reset-on-open    do not\n"
    "  --cycles N            stop after N E cycles\n"
    "  --stop-on-loop        stop when an instruction branches to itself\n"
    "  --regs                print the registers and the cycle count at the end\n"
    "  --dump FILE           write the 64 KB the CPU sees to FILE at the end\n"
    "  --trace FILE          write one line per instruction to FILE\n"
    "  --echo                copy what the board sends to stdout\n"
    "  --fault stuck=ADDR:VALUE  the flash byte at ADDR (hex) always reads VALUE (hex)\n"
    "  --fault cut=N         the line goes dead after the board has received N bytes\n"
    "  --fault noise=N       every Nth byte from the host arrives corrupted\n"
    "  --help                this text\n"
    "signals: SIGUSR1 resets the board, SIGINT and SIGTERM end the run cleanly\n";

namespace {

// Parses the whole string as an unsigned number in the given base, or returns nothing. Base 16
// also accepts a $ or 0x prefix, so "$C123" and "0xC123" both give 49443; an empty string, a bare
// prefix, a sign, a value past 64 bits or any trailing character is refused.
std::optional<std::uint64_t> parse_number(std::string_view s, int base) {
    if (base == 16) {
        if (s.starts_with("$"))
            s.remove_prefix(1);
        else if (s.starts_with("0x") || s.starts_with("0X"))
            s.remove_prefix(2);
    }
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Splits at the first '='; without one the argument is empty and every kind rejects it. Returns an
// error message, or nothing after storing the fault.
std::optional<std::string> parse_fault(std::string_view f, Options& o) {
    const auto eq = f.find('=');
    const std::string_view kind = f.substr(0, eq);
    const std::string_view arg = eq == std::string_view::npos ? "" : f.substr(eq + 1);
    if (kind == "stuck") {
        const auto colon = arg.find(':');
        const auto address = parse_number(arg.substr(0, colon), 16);
        const auto value = colon == std::string_view::npos
                               ? std::nullopt
                               : parse_number(arg.substr(colon + 1), 16);
        if (!address || !value || *address > 0xFFFF || *value > 0xFF)
            return "--fault stuck=ADDR:VALUE wants two hexadecimal numbers, e.g. stuck=C123:5A";
        // The address must lie in the flash window: stuck=C123:5A keeps $C123 reading $5A, while
        // stuck=8000:5A is refused here.
        if (*address < 0xA000)
            return "--fault stuck: the flash is at $A000-$FFFF";
        o.stuck.push_back(
            {static_cast<std::uint16_t>(*address), static_cast<std::uint8_t>(*value)});
        return std::nullopt;
    }
    if (kind == "cut" || kind == "noise") {
        const auto n = parse_number(arg, 10);
        // Noise 0 is refused because SerialLink takes the host byte count modulo it; cut 0 is
        // allowed and keeps the line dead from the start.
        if (!n || (kind == "noise" && *n == 0))
            return "--fault " + std::string(kind) + "=N wants a whole number" +
                   (kind == "noise" ? " above 0" : "");
        (kind == "cut" ? o.cut : o.noise) = *n;
        return std::nullopt;
    }
    return "--fault: unknown fault '" + std::string(f) + "' (stuck=, cut=, noise=)";
}

} // namespace

std::variant<Options, std::string> parse_options(const std::vector<std::string>& args) {
    Options o;
    using Flag = std::function<void()>;
    using Valued = std::function<std::optional<std::string>(const std::string&)>;
    const std::map<std::string, Flag> flags = {
        {"--reset-on-open", [&] { o.reset_on_open = true; }},
        {"--no-reset-on-open", [&] { o.reset_on_open = false; }},
        {"--stop-on-loop", [&] { o.stop_on_loop = true; }},
        {"--regs", [&] { o.regs = true; }},
        {"--echo", [&] { o.echo = true; }},
        {"--help", [&] { o.help = true; }},
    };
    const std::map<std::string, Valued> valued = {
        {"--link",
         [&](const std::string& v) -> std::optional<std::string> {
             o.link = v;
             return std::nullopt;
         }},
        {"--speed",
         [&](const std::string& v) -> std::optional<std::string> {
             double x = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
             // from_chars also reads inf and nan, which the finiteness test refuses, and it does
             // not accept a leading +; "0.5" runs at half real time.
             if (v.empty() || ec != std::errc{} || end != v.data() + v.size() || x < 0 ||
                 !std::isfinite(x))
                 return "--speed wants a number, 0 or more";
             o.speed = x;
             return std::nullopt;
         }},
        {"--boot",
         [&](const std::string& v) -> std::optional<std::string> {
             // Anything but these two exact words, including other letter case, is refused.
             if (v == "bootstrap")
                 o.boot = board::BootMode::bootstrap;
             else if (v == "flash")
                 o.boot = board::BootMode::flash;
             else
                 return "--boot wants bootstrap or flash";
             return std::nullopt;
         }},
        {"--flash",
         [&](const std::string& v) -> std::optional<std::string> {
             o.flash = v;
             return std::nullopt;
         }},
        {"--load",
         [&](const std::string& v) -> std::optional<std::string> {
             // Each --load appends a file, kept in command-line order.
             o.loads.emplace_back(v);
             return std::nullopt;
         }},
        {"--cycles",
         [&](const std::string& v) -> std::optional<std::string> {
             // --cycles takes decimal only, so 0x100 is refused.
             const auto n = parse_number(v, 10);
             if (!n)
                 return "--cycles wants a whole number";
             o.cycles = *n;
             return std::nullopt;
         }},
        {"--dump",
         [&](const std::string& v) -> std::optional<std::string> {
             o.dump = v;
             return std::nullopt;
         }},
        {"--trace",
         [&](const std::string& v) -> std::optional<std::string> {
             o.trace = v;
             return std::nullopt;
         }},
        {"--fault", [&](const std::string& v) { return parse_fault(v, o); }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only arguments starting with -- are split at '=': --cycles=1000 gives the name --cycles
        // and the value 1000, while a stray a=b stays whole and is reported as unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (const auto f = flags.find(name); f != flags.end()) {
            // Flags reject an inline value, so --regs=1 is an error.
            if (value)
                return name + " takes no value";
            f->second();
            continue;
        }
        const auto v = valued.find(name);
        if (v == valued.end())
            return "unknown option '" + args[i] + "'";
        if (!value) {
            if (i + 1 >= args.size())
                return name + " needs a value";
            // The next argument is taken as it is, even one starting with --: --link --echo sets
            // the link path to --echo.
            value = args[++i];
        }
        // The first handler error is returned at once, and the options parsed so far are dropped
        // with o.
        if (auto error = v->second(*value))
            return *error;
    }
    return o;
}

} // namespace run
