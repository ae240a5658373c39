// Random bytes as a whole 64 KB memory image, vectors included, run as a program: the core
// must never crash, and every step must cost what the chip could charge.
#include "cpu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The whole 16-bit address space is one array, so every read and write lands in ram directly, with
// no device or mirror. The interrupt fields are plain values that the fuzz loop sets before each
// step.
class FlatBus final : public hc11::Bus {
  public:
    std::array<std::uint8_t, 0x10000> ram{};
    std::uint8_t page = 0xFF;
    int irq = -1;
    bool xirq = false;
    bool direct_code = false;

    std::uint8_t read(std::uint16_t address) override { return ram[address]; }
    void write(std::uint16_t address, std::uint8_t value) override { ram[address] = value; }
    const std::uint8_t* code_page(std::uint8_t number) override {
        // With direct_code set, page number n is the 256 bytes of ram from n*256; for example,
        // page 0x12 starts at 0x1200. Otherwise the bus offers no code pointer.
        return direct_code ? &ram[static_cast<std::size_t>(number) << 8] : nullptr;
    }
    std::uint8_t vector_page() const override { return page; }
    int pending_irq() override { return irq; }
    bool pending_xirq() override { return xirq; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first four bytes are settings, so at least one image byte must follow. That keeps
    // size-4, the period of the fill below, above zero.
    if (size <= 4)
        return 0;
    FlatBus bus;
    for (std::size_t i = 0; i < bus.ram.size(); ++i)
        bus.ram[i] = data[4 + i % (size - 4)];
    bus.page = data[0] & 1 ? 0xBF : 0xFF;
    bus.direct_code = data[0] & 2;
    hc11::Cpu cpu(bus);
    cpu.reset();
    cpu.regs().ccr = data[1];
    // Setting the low bit keeps the divisor odd and never zero. For example, data[2]=0 gives 1,
    // which asks for an IRQ on every step.
    const unsigned irq_every = data[2] | 1;
    for (unsigned n = 0; n < 20000; ++n) {
        // The IRQ value is 0xC0 plus an even offset of at most 62; for example, data[3]=5 gives
        // 0xCA. -1 asks for none.
        bus.irq = n % irq_every == 0 ? 0xC0 + 2 * (data[3] & 0x1F) : -1;
        bus.xirq = (n / irq_every) % 7 == 3;
        // With bit 2 of data[0] set, the bus reports a code-map change every 4096 steps, step 0
        // included.
        if (n % 4096 == 0 && (data[0] & 4))
            bus.code_map_changed();
        const unsigned cycles = cpu.step();
        if (cycles < 1 || cycles > 41)
            std::abort();
    }
    return 0;
}
