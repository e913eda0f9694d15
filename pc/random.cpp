#include "pc/random.h"

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

void Randomize() {
    Machine& m = machine();
    charge(m, cost::kRandom);
    if (m.powerOn.seed) {
        m.randSeed = *m.powerOn.seed;
        return;
    }
    // DOS's Get Time: CH hour, CL minute, DH second, DL hundredths; the seed is CX:DX.
    constexpr std::uint32_t kDay = 24u * 60 * 60 * 100;
    const std::uint32_t t =
        static_cast<std::uint32_t>((m.powerOn.clockAtStart + m.now / (10 * kMilli)) % kDay);
    const std::uint32_t hour = t / 360000, minute = t / 6000 % 60, second = t / 100 % 60,
                        hundredth = t % 100;
    m.randSeed = (((hour << 8) | minute) << 16) | (second << 8) | hundredth;
}

}  // namespace pc
