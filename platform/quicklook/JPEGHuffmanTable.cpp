/*
 * Builds each table once, so that decoding a short code takes a single array read. The codes are
 * dealt out first, by rising length, into length and symbol. The coefficient lookup is then
 * derived from those two, and so is skip in an AC table, which is why the passes must keep this
 * order.
 */
#include "platform/quicklook/JPEGHuffmanTable.h"

namespace quicklook {

std::unique_ptr<HuffmanTable> makeHuffmanTable(
    const std::array<std::uint8_t, 16>& counts, QByteArrayView symbols, bool ac)
{
    auto made = std::make_unique<HuffmanTable>();
    HuffmanTable& table = *made;
    int total = 0;
    for (const std::uint8_t count : counts)
        total += count;
    if (total > 256 || total > symbols.size())
        return nullptr;
    std::int32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[length - 1];
        // A code's symbol lies at code + offset. With no codes of length 1 and two of length 2 (00
        // and 01), length 3 starts at code 4 and index 2: its offset is -2, and code 100 finds
        // symbols[2].
        table.offset[length] = index - code;
        for (int i = 0; i < count; ++i, ++code, ++index) {
            const auto symbol = std::uint8_t(symbols[index]);
            table.symbols[index] = symbol;
            if (length > kHuffmanLookupBits)
                continue;
            const int shift = kHuffmanLookupBits - length;
            for (int fill = 0; fill < 1 << shift; ++fill) {
                const int at = (code << shift) | fill;
                table.length[at] = std::uint8_t(length);
                table.symbol[at] = symbol;
            }
        }
        // The codes of a length must fit in it without the one of all ones.
        if (code >= (1 << length))
            return nullptr;
        table.maxCode[length] = count ? code - 1 : -1;
        code <<= 1;
    }
    table.maxCode[17] = 0x7FFFFFFF; // a sentinel that ends any search
    for (int at = 0; at < 1 << kHuffmanLookupBits; ++at) {
        const int length = table.length[std::size_t(at)];
        const int size = table.symbol[std::size_t(at)] & 15;
        const int run = table.symbol[std::size_t(at)] >> 4;
        // A DC symbol is the size of its value alone.
        if (length == 0 || length + size > kHuffmanLookupBits || (!ac && run != 0))
            continue;
        // The value's bits follow the code's. For a 4-bit code with symbol 0x12, the shift is 6
        // and the mask 3; value bits 01 then give -2, stored with 6 bits and a run of 1.
        const int valueBits = (at >> (kHuffmanLookupBits - length - size)) & ((1 << size) - 1);
        table.coefficient[std::size_t(at)]
            = { std::int16_t(size ? extendedValue(valueBits, size) : 0),
                  std::uint8_t(length + size), std::uint8_t(size == 0 && run != 15 ? 64 : run) };
    }
    if (!ac)
        return made;
    table.skip.resize(std::size_t(1) << kSkipLookupBits);
    for (int at = 0; at < 1 << kSkipLookupBits; ++at) {
        HuffmanTable::Skip& skip = table.skip[std::size_t(at)];
        int used = 0;
        int step = 0;
        while (step < 64) {
            // Drops the used bits and looks up the next 12. Zeros move in from the right, and the
            // check on used + symbolBits turns down a symbol that would reach into them.
            const auto rest = std::size_t(((at << used) & ((1 << kSkipLookupBits) - 1))
                >> (kSkipLookupBits - kHuffmanLookupBits));
            const int length = table.length[rest];
            const int symbolBits = length + (table.symbol[rest] & 15);
            if (length == 0 || used + symbolBits > kSkipLookupBits)
                break;
            // Overwritten by each symbol that fits, so the last one stands. A 2-bit code for
            // symbol 0x01 with its value bit, then a 4-bit end of block, leave 7 bits, step 65 and
            // lastStart 1.
            skip = { std::uint8_t(used + symbolBits),
                std::uint8_t(step + acStep(table.symbol[rest])), std::uint8_t(step) };
            used += symbolBits;
            step = skip.step;
        }
    }
    return made;
}

} // namespace quicklook
