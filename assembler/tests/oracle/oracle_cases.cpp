/*
 * Generates the oracle cases: for each mnemonic in the reference table it emits lines in every
 * addressing form its family allows, edge values included, then the data directives. Each case
 * pairs okra's spelling with a literal translation for the peer and, where the two differ on
 * purpose, a quirk plus the peer line that yields okra's bytes. The spelling itself varies from
 * case to case: numbers rotate through okra's radix forms and the mnemonic rotates through letter
 * cases, both driven by state in one Generator. okra_source and okra_program wrap the lines with
 * back and backw defined before them and fwd and fwdw after, matching what gnu_peer writes for the
 * peer.
 */
#include "oracle_cases.h"

#include "reference_mnemonics.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace oracle {
namespace {

// Joins text pieces; spares the compiler's false overlap warning on literal + temporary.
template <typename... Parts> std::string cat(const Parts&... parts) {
    // Appends each part in turn through a fold expression; every part must be something
    // std::string::append accepts.
    std::string s;
    (s.append(parts), ...);
    return s;
}

std::string hex(int v, const char* format) {
    char buf[32];
    // The value goes in as unsigned to match the unsigned conversions passed as format.
    std::snprintf(buf, sizeof buf, format, static_cast<unsigned>(v));
    return buf;
}

std::string binary(int v) {
    std::string s;
    // Builds the digits from the low end by inserting at the front, so 5 gives "101"; zero
    // produces no digits and falls back to "0".
    for (unsigned u = static_cast<unsigned>(v); u != 0; u >>= 1) {
        s.insert(s.begin(), static_cast<char>('0' + (u & 1)));
    }
    return s.empty() ? "0" : s;
}

std::string octal(int v) {
    return hex(v, "%o");
}

// okra accepts a number in seven radix forms; the cases rotate through them.
class OkraNumbers {
  public:
    std::string operator()(int v) {
        // Negative values are always plain decimal with a minus sign and do not advance the
        // rotation.
        if (v < 0) {
            return cat("-", std::to_string(-v));
        }
        // Successive calls with 255 give "$FF", "255", "%11111111", "@377", "0FFh", "377q" and
        // "11111111B", then the cycle starts over.
        switch (next_++ % 7) {
        case 0:
            return hex(v, "$%X");
        case 1:
            return std::to_string(v);
        case 2:
            return cat("%", binary(v));
        case 3:
            return cat("@", octal(v));
        case 4:
            return hex(v, "0%Xh");
        case 5:
            return octal(v) + "q";
        default:
            return binary(v) + "B";
        }
    }

  private:
    // Shared by every case the Generator builds, so each number written takes the next form in
    // turn regardless of mnemonic.
    unsigned next_ = 0;
};

std::string gnu_number(int v) {
    // The peer always gets lowercase hexadecimal with 0x, or signed decimal when negative.
    return v < 0 ? cat("-", std::to_string(-v)) : hex(v, "0x%x");
}

int low_byte(int v) {
    return v & 0xFF;
}

// A target relative to the line's own address: "*+5" for okra, "{L}+5" for the peer.
std::string okra_target(int k) {
    // k = 4 gives "*+4", k = -3 gives "*-3" and 0 gives "*"; gnu_target writes the same offsets
    // from the line's label.
    return k == 0 ? "*" : (k > 0 ? "*+" : "*-") + std::to_string(k < 0 ? -k : k);
}
std::string gnu_target(int k) {
    return k == 0 ? "{L}" : (k > 0 ? "{L}+" : "{L}-") + std::to_string(k < 0 ? -k : k);
}

// Only these families get immediate cases; no_immediate, the store families and the rest go
// through general without them.
bool has_immediate(Family f) {
    return f == Family::general || f == Family::word_immediate || f == Family::d_compare ||
           f == Family::x_word || f == Family::y_word;
}
// Word-sized families take 16-bit immediates, so none of their immediate values are truncated.
bool word_sized(Family f) {
    return f == Family::word_immediate || f == Family::d_compare || f == Family::x_word ||
           f == Family::y_word;
}

class Generator {
  public:
    // m_ must point at the current mnemonic before any add call, since add reads both spellings
    // from it.
    std::vector<OracleCase> run() {
        for (const auto& m : reference_mnemonics()) {
            m_ = &m;
            switch (m.family) {
            case Family::inherent:
            case Family::inherent_y:
                add("", "");
                break;
            case Family::relative:
                relative();
                break;
            // The memory family has no direct form, so it gets its own extended cases plus both
            // indexed registers instead of general.
            case Family::memory:
                memory_class();
                indexed('x');
                indexed('y');
                break;
            case Family::bit_modify:
            case Family::bit_branch:
                bits();
                break;
            default:
                general();
                break;
            }
        }
        data_directives();
        return std::move(cases_);
    }

  private:
    // The mnemonic is written in lower, upper and mixed case in turn.
    std::string okra_mnemonic() {
        std::string name(m_->name);
        // Keyed on the number of cases built so far: the first case keeps the table's spelling,
        // the next is all upper case, the third capitalizes only the first letter.
        switch (cases_.size() % 3) {
        case 1:
            for (auto& ch : name) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            break;
        case 2:
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            break;
        default:
            break;
        }
        return name;
    }

    void add(const std::string& okra_operand, const std::string& gnu_operand,
             Quirk quirk = Quirk::none, const std::string& gnu_equivalent_operand = "") {
        OracleCase c;
        // okra's line starts with a space so the mnemonic is not in the label column; the peer's
        // line needs none because peer_source puts "cN: " in front.
        c.okra = cat(" ", okra_mnemonic()) + (okra_operand.empty() ? "" : " " + okra_operand);
        c.gnu = std::string(m_->gnu_name) + (gnu_operand.empty() ? "" : " " + gnu_operand);
        c.quirk = quirk;
        // gnu_equivalent is filled only for quirk cases, since peer_line uses gnu otherwise.
        if (quirk != Quirk::none) {
            c.gnu_equivalent = std::string(m_->gnu_name) + " " + gnu_equivalent_operand;
        }
        cases_.push_back(std::move(c));
    }

    // The data-placing pseudo-operations that have a counterpart in the peer.
    void data_directives() {
        struct Pair {
            const char* okra;
            const char* gnu;
        };
        // fill takes value then count while .fill takes count, size and value, so " fill -2, 2"
        // becomes two bytes of 0xfe; 'A is the character code 0x41.
        static constexpr Pair kDirectives[] = {
            {" fcb 0", ".byte 0"},
            {" fcb 1,2,$FF,-1,-128", ".byte 1,2,0xff,-1,-128"},
            {" FCB 1, 2", ".byte 1,2"},
            {" db 10h,20h", ".byte 0x10,0x20"},
            {" fcb 'A,back", ".byte 0x41,back"},
            {" fdb 0,$FFFF,-1,$1234", ".word 0,0xffff,-1,0x1234"},
            {" dw fwdw,backw,fwd", ".word fwdw,backw,fwd"},
            {" fcc /AB/", ".ascii \"AB\""},
            {" fcc \"hello, world\"", ".ascii \"hello, world\""},
            {" zmb 3", ".skip 3"},
            {" bsz 1", ".skip 1"},
            {" fill $ff,3", ".fill 3,1,0xff"},
            {" fill -2, 2", ".fill 2,1,0xfe"},
        };
        for (const auto& d : kDirectives) {
            cases_.push_back(OracleCase{d.okra, d.gnu, Quirk::none, ""});
        }
    }

    void relative() {
        // The offset counts from the end of the two-byte branch but the target is written from its
        // start, so offset 127 becomes *+129 and -128 becomes *-126.
        constexpr int length = 2;
        for (int offset : {0, -2, 1, 127, -128}) {
            add(okra_target(offset + length), gnu_target(offset + length));
        }
        // One step past either end of the signed byte range; the peer line matching okra's bytes
        // is then a branch to the line's own address.
        for (int offset : {128, -129}) {
            add(okra_target(offset + length), gnu_target(offset + length),
                Quirk::branch_out_of_range, gnu_target(0));
        }
    }

    void general() {
        const Family f = m_->family;
        if (has_immediate(f)) {
            for (int v : {0, 0xFF, 0x100, 0xFFFF, -1, -128, -32768}) {
                const std::string okra = cat("#", num_(v));
                // A byte immediate outside -128..255 is a truncation case whose equivalent carries
                // only the low byte: 0x100 and -32768 give #0x0, 0xFFFF gives #0xff.
                if (!word_sized(f) && (v > 0xFF || v < -128)) {
                    add(okra, cat("#", gnu_number(v)), Quirk::immediate_truncated,
                        cat("#", gnu_number(low_byte(v))));
                } else {
                    add(okra, cat("#", gnu_number(v)));
                }
            }
            // fwd is 0x10 and fits a byte in every family, while backw at 0x1234 is tried only
            // where the immediate is a word.
            add("#fwd", "#fwd");
            if (word_sized(f)) {
                add("#backw", "#backw");
            }
        }
        // Direct for 0..255, extended otherwise; the peer needs '*' to pick direct.
        for (int v : {0, 1, 0xFF, 0x100, 0xFFFF, -1, -32768}) {
            // Negative addresses count as extended, so -1 reaches the peer as "-1" without the
            // direct marker.
            const bool direct = v >= 0 && v <= 0xFF;
            add(num_(v), cat(direct ? "*" : "", gnu_number(v)));
        }
        add(cat("<", num_(0x41)), cat("*", gnu_number(0x41)));
        // '<' forcing direct on 0x1041 keeps only 0x41, so the peer is asked for direct 0x41.
        add(cat("<", num_(0x1041)), cat("*", gnu_number(0x1041)), Quirk::forced_direct_truncated,
            cat("*", gnu_number(0x41)));
        // '>' forces extended even for values that fit in a byte, including 0.
        add(cat(">", num_(0x41)), gnu_number(0x41));
        add(">0", gnu_number(0));
        add(cat(">", num_(0xFFFF)), gnu_number(0xFFFF));
        // back is known before the line and goes direct; fwd is not known yet, so okra's bytes
        // match the peer's extended form "fwd" rather than "*fwd", unless '<' forces direct.
        add("back", "*back");
        add("backw", "backw");
        add("fwd", "*fwd", Quirk::forward_reference_extended, "fwd");
        add("<fwd", "*fwd");
        add(">back", "back");
        add("fwdw", "fwdw");
        indexed('x');
        indexed('y');
    }

    void memory_class() {
        // No direct form: every address is extended, and '<' changes nothing.
        for (int v : {0, 0xFF, 0x100, 0xFFFF, -1, -32768}) {
            add(num_(v), gnu_number(v));
        }
        add(cat("<", num_(0x10)), gnu_number(0x10));
        add(cat(">", num_(0x10)), gnu_number(0x10));
        add("back", "back");
        add("fwd", "fwd");
        for (int v : {0x10, 0xFFFF}) {
            // An immediate on a memory-family mnemonic is a quirk whose equivalent is the extended
            // address with the same value.
            add(cat("#", num_(v)), cat("#", gnu_number(v)), Quirk::memory_immediate, gnu_number(v));
        }
    }

    void indexed(char reg) {
        const std::string r(1, reg);
        const std::string upper(1, static_cast<char>(std::toupper(reg)));
        // ",x" and "0,X" both mean a zero offset; the upper-case register shows okra accepts
        // either case there.
        add("," + r, "," + r);
        add("0," + upper, "0," + r);
        for (int v : {0, 1, 0xFF}) {
            add(num_(v) + "," + r, gnu_number(v) + "," + r);
        }
        add("fwd," + r, "fwd," + r);
        // Offsets above one byte keep their low byte: 0x100 becomes 0,r while 0xFFFF and -1 both
        // become 0xff,r.
        for (int v : {0x100, 0xFFFF, -1}) {
            add(num_(v) + "," + r, gnu_number(v) + "," + r, Quirk::index_offset_truncated,
                gnu_number(low_byte(v)) + "," + r);
        }
    }

    // Bit operations: address (direct) or offset with its register, mask, and for the
    // branching ones a target relative to the line's own address.
    struct BitAddress {
        std::string okra, gnu, gnu_equivalent;
        int length; // bytes of the instruction before the branch offset, plus that byte
        bool truncated;
    };

    void bits() {
        std::vector<BitAddress> addresses;
        // A bit address of 0 or 0xFF goes direct; 0x100 and -1 keep only their low byte and carry
        // that as the equivalent.
        for (int v : {0, 0xFF}) {
            addresses.push_back({num_(v), cat("*", gnu_number(v)), "", 3, false});
        }
        addresses.push_back({cat("#", num_(0x10)), cat("#", gnu_number(0x10)), "", 3, false});
        addresses.push_back({"fwd", "*fwd", "", 3, false});
        for (int v : {0x100, -1}) {
            addresses.push_back(
                {num_(v), cat("*", gnu_number(v)), cat("*", gnu_number(low_byte(v))), 3, true});
        }
        for (char reg : {'x', 'y'}) {
            const std::string r(1, reg);
            // The y-indexed forms are one byte longer before the offset than the x-indexed and
            // direct ones.
            const int length = reg == 'x' ? 3 : 4;
            addresses.push_back({"," + r, "," + r, "", length, false});
            for (int v : {0, 0xFF}) {
                addresses.push_back(
                    {num_(v) + "," + r, gnu_number(v) + "," + r, "", length, false});
            }
            addresses.push_back({num_(0x100) + "," + r, gnu_number(0x100) + "," + r,
                                 gnu_number(0) + "," + r, length, true});
        }

        const bool branch = m_->family == Family::bit_branch;
        for (const auto& a : addresses) {
            // A branching form adds its offset byte: a direct bit branch is 3 + 1 = 4 bytes, so
            // offset 127 is written *+131.
            const int length = a.length + (branch ? 1 : 0);
            // Mask 0 goes with offset 0 and mask 0xFF with offset 127, so each address meets both
            // mask extremes and, on branches, the largest forward jump.
            for (int mask : {0, 0xFF}) {
                bit_case(a, num_(mask), cat("#", gnu_number(mask)), branch, length,
                         mask == 0 ? 0 : 127);
            }
            // A mask of 0x100 is tried only on addresses that are not already truncated, so no
            // case carries two truncations; its equivalent uses mask #0 and offset -128.
            if (!a.truncated) {
                const auto mask = cat("#", gnu_number(0x100));
                add_bits(a.okra + cat(" ", num_(0x100)), a.gnu + " " + mask, branch, length, -128,
                         Quirk::bit_operand_truncated, a.gnu + cat(" #", gnu_number(0)));
            }
        }
        if (branch) {
            // Only the first address, direct 0, gets the extra offsets; out of range, 128 becomes
            // k = 128 + 3 + 1 = 132, written *+132.
            const auto& a = addresses.front();
            for (int offset : {-4, 1}) {
                bit_case(a, num_(1), "#0x1", branch, a.length + 1, offset);
            }
            for (int offset : {128, -129}) {
                const std::string head = a.okra + cat(" ", num_(1));
                const std::string gnu_head = a.gnu + " #0x1";
                const int k = offset + a.length + 1;
                add(head + cat(" ", okra_target(k)), gnu_head + cat(" ", gnu_target(k)),
                    Quirk::bit_branch_out_of_range, gnu_head + cat(" ", gnu_target(0)));
            }
        }
    }

    void bit_case(const BitAddress& a, const std::string& okra_mask, const std::string& gnu_mask,
                  bool branch, int length, int offset) {
        if (a.truncated) {
            add_bits(a.okra + " " + okra_mask, a.gnu + " " + gnu_mask, branch, length, offset,
                     Quirk::bit_operand_truncated, a.gnu_equivalent + " " + gnu_mask);
        } else {
            add_bits(a.okra + " " + okra_mask, a.gnu + " " + gnu_mask, branch, length, offset,
                     Quirk::none, "");
        }
    }

    void add_bits(const std::string& okra, const std::string& gnu, bool branch, int length,
                  int offset, Quirk quirk, const std::string& gnu_equivalent) {
        if (!branch) {
            add(okra, gnu, quirk, gnu_equivalent);
            return;
        }
        // The equivalent line gets the same target only when there is one, so untruncated cases
        // keep an empty equivalent.
        const int k = offset + length;
        add(okra + cat(" ", okra_target(k)), gnu + cat(" ", gnu_target(k)), quirk,
            gnu_equivalent.empty() ? "" : gnu_equivalent + cat(" ", gnu_target(k)));
    }

    // Points into the reference table's storage for the mnemonic currently being expanded.
    const ReferenceMnemonic* m_ = nullptr;
    OkraNumbers num_;
    std::vector<OracleCase> cases_;
};

} // namespace

std::vector<OracleCase> generate_cases() {
    return Generator{}.run();
}

namespace {

std::string around(const std::string& body) {
    return "back equ " + hex(kBackValue, "$%X") + "\nbackw equ " + hex(kWideValue, "$%X") + "\n" +
           body + "fwd equ " + hex(kFwdValue, "$%X") + "\nfwdw equ " + hex(kWideValue, "$%X") +
           "\n";
}

} // namespace

std::string okra_source(const OracleCase& c) {
    return around(c.okra + "\n");
}

// The lines follow one another, so each case assembles at the address where the previous one
// ended.
std::string okra_program(const std::vector<OracleCase>& cases) {
    std::string body;
    for (const auto& c : cases) {
        body += c.okra;
        body += '\n';
    }
    return around(body);
}

} // namespace oracle
