#pragma once

// A JPEG Huffman table (DHT) as the entropy reader uses it: a lookup of the next 12 bits for
// the common short codes, and the canonical code limits for the longer ones.

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quicklook {

inline constexpr int kHuffmanLookupBits = 12;
// Passed-over coefficients are looked up by more bits, which hold more of them at once.
inline constexpr int kSkipLookupBits = 14;

// How far an AC symbol (a run of zeros, the size of the value after it) moves along the
// block: past the run and the value, sixteen for a run of sixteen zeros, past its last
// coefficient for the end of the block.
inline std::uint8_t acStep(std::uint8_t symbol)
{
    const int run = symbol >> 4;
    if ((symbol & 15) != 0)
        return std::uint8_t(run + 1);
    return run == 15 ? 16 : 64;
}

struct HuffmanTable {
    // By the next kHuffmanLookupBits bits: the code's length (0: longer than the lookup) and
    // its symbol.
    std::array<std::uint8_t, 1 << kHuffmanLookupBits> length {};
    std::array<std::uint8_t, 1 << kHuffmanLookupBits> symbol {};
    // For an AC table read only to be passed over, by the next kSkipLookupBits bits: as many
    // whole symbols as they hold with the bits of their values, up to the end of a block
    // (coefficients of photographs take five bits on average). Their bits (0: not even the
    // first one fits), the sum of their acSteps, and that sum without the last one's: where
    // the last one starts, which must lie within the block. Four bytes, read as one word.
    struct alignas(4) Skip {
        std::uint8_t bits = 0;
        std::uint8_t step = 0;
        std::uint8_t lastStart = 0;
    };
    std::vector<Skip> skip; // empty in a DC table

    // By the next kHuffmanLookupBits bits: the value of the coefficient they hold whole, its
    // code's and value's bits together (0: they do not hold it) and, in an AC table, the run
    // of zeros before it (15 with a value of 0 for sixteen zeros, 64 for the end of the block).
    struct Coefficient {
        std::int16_t value = 0;
        std::uint8_t bits = 0;
        std::uint8_t run = 0;
    };
    std::array<Coefficient, 1 << kHuffmanLookupBits> coefficient {};
    // Canonical decoding of codes of every length: the largest code of each length (-1: none)
    // and where that length's symbols start, less its first code.
    std::array<std::int32_t, 18> maxCode {};
    std::array<std::int32_t, 17> offset {};
    std::array<std::uint8_t, 256> symbols {};
};

// A value of size (1 … 15) bits as JPEG stores it: those below half the range are negative.
inline int extendedValue(int bits, int size)
{
    return bits < 1 << (size - 1) ? bits - (1 << size) + 1 : bits;
}

// The table from a DHT's sixteen counts and its symbols, with the lookup of passed-over
// coefficients for an AC table; null when the counts overrun the symbols or describe no valid
// prefix code.
std::unique_ptr<HuffmanTable> makeHuffmanTable(
    const std::array<std::uint8_t, 16>& counts, QByteArrayView symbols, bool ac);

} // namespace quicklook
