#pragma once
// The random source of an exercise run: Random(n) draws uniformly from
// 0 .. n-1. Every run of the program starts from a random start of its own
// (Systemsaat): two pupils, or two starts of the same document, get their
// own orders. A run seeded with a given number repeats itself, so tests and
// "kalumo-tool exercise --seed N" give the same result every time.

#include <cstdint>
#include <random>

namespace kalumo {

// A random start from the system: the operating system's entropy mixed with
// the clock and a counter, so calls in the same tick differ too.
std::uint32_t Systemsaat();

class Zufall
{
public:
    Zufall() : m_gen(Systemsaat()) {}
    explicit Zufall(std::uint32_t saat) : m_gen(saat) {}
    void Saat(std::uint32_t saat) { m_gen.seed(saat); }
    // 0 for n <= 1.
    int Random(int n)
    {
        if (n <= 1)
            return 0;
        return int(std::uniform_int_distribution<int>(0, n - 1)(m_gen));
    }

private:
    std::mt19937 m_gen;
};

} // namespace kalumo
