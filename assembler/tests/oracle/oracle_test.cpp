// Cross-checks okra's encodings against the GNU assembler for the 68HC11, run at test time.
#include "expected_differences.h"
#include "gnu_peer.h"
#include "okra.h"
#include "oracle_cases.h"
#include "s19_bytes.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace oracle {
namespace {

struct OkraResult {
    int status = 0;
    std::vector<std::uint8_t> bytes;
    std::string output;
    std::string problem;
};

OkraResult okra_assemble(const OracleCase& c) {
    const auto run = okra::run_in_memory({"case.asm"}, {{"case.asm", okra_source(c)}});
    OkraResult r;
    r.status = run.exit_status;
    r.output = run.output;
    auto object = s19_bytes(run.object);
    r.bytes = std::move(object.bytes);
    if (!object.error.empty()) {
        r.problem = object.error + "\n";
    }
    return r;
}

std::string hex_bytes(const std::vector<std::uint8_t>& bytes) {
    std::string s;
    for (auto b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    return s.empty() ? "(none)" : s.substr(0, s.size() - 1);
}

int expected_status(const OracleCase& c) {
    return c.quirk == Quirk::none ? 0 : expected_difference(c.quirk).okra_status;
}

// The case's instruction is line 3 of its source; a silent case gives no warning either.
bool reports_as_expected(const OracleCase& c, const std::string& output) {
    const std::string_view message =
        c.quirk == Quirk::none ? std::string_view() : expected_difference(c.quirk).okra_message;
    if (message.empty()) {
        return output.find("Warning ---") == std::string::npos;
    }
    return output.find("3: " + std::string(message) + "\n") != std::string::npos;
}

class OkraOracle : public testing::Test {
  protected:
    void SetUp() override {
        if (!peer_available()) {
            FAIL() << "m68hc11-as is not installed (./kit setup installs binutils-m68hc1x)";
        }
    }
    const std::vector<OracleCase> cases_ = generate_cases();
};

// Every mnemonic in every mode its class allows, edge values included; where okra differs by
// design the peer assembles the equivalent line that the difference table names.
TEST_F(OkraOracle, EveryMnemonicAndModeMatchesThePeer) {
    std::vector<std::string> lines;
    for (const auto& c : cases_) {
        lines.push_back(c.peer_line());
    }
    const PeerRun peer = run_peer(lines);
    ASSERT_TRUE(peer.assembled) << peer.messages;

    int mismatches = 0;
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const auto& c = cases_[i];
        const OkraResult okra = okra_assemble(c);
        if (okra.problem.empty() && okra.status == expected_status(c) &&
            reports_as_expected(c, okra.output) && okra.bytes == peer.bytes[i]) {
            continue;
        }
        if (++mismatches <= 40) {
            ADD_FAILURE() << "okra line \"" << c.okra << "\" (peer: \"" << c.peer_line()
                          << "\")\n  okra: " << hex_bytes(okra.bytes) << "  exit " << okra.status
                          << "\n  peer: " << hex_bytes(peer.bytes[i]) << "  expected exit "
                          << expected_status(c) << "\n"
                          << okra.problem << okra.output;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases_.size() << " cases";
}

// The same lines as one program: each at its own address, after all the lines before it, so
// state that leaks from one line into the next, or a record boundary, shows up here.
TEST_F(OkraOracle, AllCasesAsOneProgramMatchThePeer) {
    std::vector<std::string> lines;
    int errors = 0;
    for (const auto& c : cases_) {
        lines.push_back(c.peer_line());
        errors += expected_status(c);
    }
    const PeerRun peer = run_peer(lines);
    ASSERT_TRUE(peer.assembled) << peer.messages;
    std::vector<std::uint8_t> expected;
    for (const auto& b : peer.bytes) {
        expected.insert(expected.end(), b.begin(), b.end());
    }

    const auto run = okra::run_in_memory({"all.asm"}, {{"all.asm", okra_program(cases_)}});
    EXPECT_EQ(run.exit_status, errors) << run.output;
    const ObjectBytes okra = s19_bytes(run.object);
    ASSERT_EQ(okra.error, "");
    ASSERT_EQ(okra.bytes.size(), expected.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const std::vector<std::uint8_t> got(okra.bytes.begin() + std::ptrdiff_t(at),
                                            okra.bytes.begin() +
                                                std::ptrdiff_t(at + peer.bytes[i].size()));
        ASSERT_EQ(hex_bytes(got), hex_bytes(peer.bytes[i]))
            << "first difference at address " << at << ", line \"" << cases_[i].okra << "\"";
        at += peer.bytes[i].size();
    }
}

// The difference table must stay true: the peer really does refuse, or encode otherwise, the
// literal translation of every line that the table excuses.
TEST_F(OkraOracle, ExpectedDifferencesHoldForThePeer) {
    std::map<Quirk, int> uses;
    std::vector<const OracleCase*> refused, recoded;
    for (const auto& c : cases_) {
        if (c.quirk == Quirk::none) {
            continue;
        }
        ++uses[c.quirk];
        (expected_difference(c.quirk).peer == PeerReaction::rejects ? refused : recoded)
            .push_back(&c);
    }
    for (const auto& d : expected_differences()) {
        EXPECT_GT(uses[d.quirk], 0) << "no case exercises \"" << d.name << "\"";
    }

    std::vector<std::string> lines;
    for (const auto* c : refused) {
        lines.push_back(c->gnu);
    }
    const PeerRun rejecting = run_peer(lines);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(rejecting.rejected.count(i))
            << "the peer accepts \"" << refused[i]->gnu << "\", which \""
            << expected_difference(refused[i]->quirk).name << "\" says it refuses";
    }

    lines.clear();
    for (const auto* c : recoded) {
        lines.push_back(c->gnu);
    }
    const PeerRun recoding = run_peer(lines);
    ASSERT_TRUE(recoding.assembled) << recoding.messages;
    for (std::size_t i = 0; i < recoded.size(); ++i) {
        EXPECT_NE(okra_assemble(*recoded[i]).bytes, recoding.bytes[i])
            << "okra and the peer now agree on \"" << recoded[i]->okra << "\"; \""
            << expected_difference(recoded[i]->quirk).name << "\" is no longer a difference";
    }
}

} // namespace
} // namespace oracle
