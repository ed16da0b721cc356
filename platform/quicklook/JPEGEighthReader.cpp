/*
 * Decodes a sequential Huffman-coded JPEG straight to an eighth of its size, taking block averages
 * instead of running the inverse DCT. readHeader() must succeed before read(): it gathers the
 * tables, the components and the scan's layout, and stops where the coded data begins. read() then
 * goes through the scan one row of MCUs at a time, filling a plane of samples per component and
 * converting those planes into image rows. Files outside the supported subset are refused with
 * false or an empty result, so that the caller can turn to another decoder.
 */
#include "platform/quicklook/JPEGEighthReader.h"

#include "platform/quicklook/DecodeLimits.h"

#include <QColorSpace>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace quicklook {

namespace {

// Marker segments beyond this (EXIF, XMP and ICC profiles fill a few hundred kilobytes at
// most) are left to the whole-file decoder.
constexpr qsizetype kMaxHeaderBytes = 1024 * 1024;

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
// Also keeps the arithmetic in range: 32767 times the largest 16-bit quantizer, 65535, is
// 2147385345, which still fits an int.
constexpr int kMaxCoefficient = 32767;

int byteAt(QByteArrayView data, qsizetype i)
{
    // The cast matters where char is signed: 0xFF would otherwise read as -1. The index is not
    // checked; callers compare it with the segment's size first.
    return std::uint8_t(data[i]);
}

int wordAt(QByteArrayView data, qsizetype i)
{
    // Big-endian, as JPEG stores its numbers: the bytes 01 02 give 258.
    return qFromBigEndian<quint16>(data.data() + i);
}

std::uint8_t clampSample(int value)
{
    return std::uint8_t(std::clamp(value, 0, 255));
}

// Rounds up, for a not negative and b above 0: 17 over 8 gives 3, 16 over 8 gives 2.
int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

// JFIF's YCbCr to RGB in 16-bit fixed point, as the common decoders round it.
QRgb rgbOf(int y, int cb, int cr)
{
    // The factors are scaled by 65536, so 91881 stands for 1.402, and adding 32768 rounds to
    // nearest. With cr at 255 the red sample is y + 178; with both chroma values at 128 the pixel
    // is the plain grey y.
    cb -= 128;
    cr -= 128;
    return qRgb(clampSample(y + ((91881 * cr + 32768) >> 16)),
        clampSample(y + ((-22554 * cb - 46802 * cr + 32768) >> 16)),
        clampSample(y + ((116130 * cb + 32768) >> 16)));
}

// Zigzag position to row-major position in a block.
constexpr std::array<std::uint8_t, 64> kNaturalOrder { 0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18,
    11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50,
    43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55,
    62, 63 };

// The mean over the first half of a block's row of the cosine of a frequency, as the inverse
// DCT weighs it (the constant's factor included); the second half's is its negative for odd
// frequencies, and both are 0 for even ones.
double halfMean(int frequency)
{
    // Frequency 0 gives 0.7071. Frequency 1 gives (0.981 + 0.831 + 0.556 + 0.195) / 4 = 0.641.
    double sum = 0;
    for (int x = 0; x < 4; ++x)
        sum += std::cos((2 * x + 1) * frequency * M_PI / 16);
    return (frequency == 0 ? M_SQRT1_2 : 1.0) * sum / 4;
}

// Rounded to the nearest whole number, within a range wider than a sample's.
int roundedSample(float value)
{
    // Conversion to int cuts towards zero, so the value is first made positive: -3.6 becomes
    // 1020.9, then 1020, then -4. The clamp comes before it because converting a float outside
    // int's range is undefined.
    return int(std::clamp(value, -1000.0f, 1000.0f) + 1024.5f) - 1024;
}

// The next Huffman symbol; -1 for a code the table lacks. At least 16 bits are ready.
inline int decodeSymbol(JPEGBits& bits, const HuffmanTable& table)
{
    // The next unread bit is the top bit of bits.bits, so a right shift by 64 - n yields the next
    // n bits as a number. A length of 0 in the table marks a code too long for this lookup.
    const auto lookup = std::size_t(bits.bits >> (64 - kHuffmanLookupBits));
    if (const int length = table.length[lookup]) {
        skipBits(bits, length);
        return table.symbol[lookup];
    }
    int length = kHuffmanLookupBits + 1;
    auto code = std::int32_t(bits.bits >> (64 - length));
    // Codes of one length are consecutive numbers, so the first length whose largest code is not
    // below the bits read is the right one. The loop counts on an entry for length 17 that stops
    // it; arriving there means that no code matched.
    while (code > table.maxCode[std::size_t(length)]) {
        ++length;
        code = std::int32_t(bits.bits >> (64 - length));
    }
    if (length > 16)
        return -1;
    skipBits(bits, length);
    // The offset of a length turns its codes into positions in the list of symbols.
    return table.symbols[std::size_t(code + table.offset[std::size_t(length)])];
}

// A block's DC coefficient less the one before; empty for a code the table lacks.
std::optional<int> decodeDifference(
    JPEGBits& bits, JPEGEntropyReader& reader, const HuffmanTable& dc)
{
    ensureBits(bits, reader);
    const HuffmanTable::Coefficient coefficient
        = dc.coefficient[std::size_t(bits.bits >> (64 - kHuffmanLookupBits))];
    // One lookup can yield the code and the value behind it together. Zero bits mean that the pair
    // did not fit the lookup and has to be read in two steps.
    if (coefficient.bits) {
        skipBits(bits, coefficient.bits);
        return coefficient.value;
    }
    const int size = decodeSymbol(bits, dc);
    if (size < 0 || size > 15)
        return std::nullopt;
    // The symbol is the number of value bits that follow. Size 0 has none and means no change;
    // with size 3, JPEG reads the bits 101 as 5 and 010 as -5.
    return size > 0 ? extendedValue(takeBits(bits, size), size) : 0;
}

// One block's DC difference, its AC coefficients passed over; empty for a code the tables
// lack.
std::optional<int> decodeBlock(
    JPEGBits& bits, JPEGEntropyReader& reader, const HuffmanTable& dc, const HuffmanTable& ac)
{
    // The DC difference has to be read first even if only the AC part were of interest, since the
    // codes follow one another without any separator.
    const std::optional<int> difference = decodeDifference(bits, reader, dc);
    if (!difference)
        return std::nullopt;
    // The codes of the AC coefficients and the bits of their values are passed over at once,
    // the bits held in locals that stay in registers.
    std::uint64_t next = bits.bits;
    int count = bits.count;
    for (int k = 1; k < 64;) {
        // A code takes at most 16 bits and its value at most 15, so 32 bits in hand are enough for
        // a whole symbol without a refill in between.
        if (count < 32) {
            bits.bits = next;
            bits.count = count;
            ensureBits(bits, reader);
            next = bits.bits;
            count = bits.count;
        }
        const HuffmanTable::Skip skip = ac.skip[std::size_t(next >> (64 - kSkipLookupBits))];
        // One entry may cover several coefficients. It is used only if the last of them still
        // starts inside this block; otherwise the bits looked at could already belong to the next
        // block, and the codes are taken one at a time below.
        if (skip.bits && k + skip.lastStart < 64) {
            next <<= skip.bits;
            count -= skip.bits;
            k += skip.step;
            continue;
        }
        // decodeSymbol() and skipBits() work on the shared state, so the locals are stored before
        // them and loaded again after.
        bits.bits = next;
        bits.count = count;
        const int symbol = decodeSymbol(bits, ac);
        if (symbol < 0)
            return std::nullopt;
        // The low four bits of the symbol are the length of the value, which is passed over
        // unread.
        skipBits(bits, symbol & 15);
        next = bits.bits;
        count = bits.count;
        k += acStep(std::uint8_t(symbol));
    }
    // The next block starts from this state; leaving it out would make that block read bits
    // already used.
    bits.bits = next;
    bits.count = count;
    return difference;
}

// One block's DC difference; of its AC coefficients, the sums of those that tell its halves
// apart are added up, the others passed over. Empty for a code the tables lack.
std::optional<int> decodeBlockHalves(JPEGBits& bits, JPEGEntropyReader& reader,
    const HuffmanTable& dc, const HuffmanTable& ac, const JPEGHalfTerms& terms,
    std::array<float, 3>& sums)
{
    const std::optional<int> difference = decodeDifference(bits, reader, dc);
    if (!difference)
        return std::nullopt;
    float across = 0;
    float down = 0;
    float diagonal = 0;
    for (int k = 1; k < 64;) {
        ensureBits(bits, reader);
        HuffmanTable::Coefficient coefficient
            = ac.coefficient[std::size_t(bits.bits >> (64 - kHuffmanLookupBits))];
        if (coefficient.bits) {
            skipBits(bits, coefficient.bits);
        } else {
            const int symbol = decodeSymbol(bits, ac);
            if (symbol < 0)
                return std::nullopt;
            const int valueSize = symbol & 15;
            // A symbol holds a run of zeros in its high half and a value size in its low half:
            // 0x23 is two zeros and then a 3-bit value. Size 0 ends the block, so the run becomes
            // 64 and takes k past the end. The exception is 0xF0, sixteen zeros: a run of 15 and a
            // value of 0.
            coefficient.run = std::uint8_t(valueSize == 0 && symbol >> 4 != 15 ? 64 : symbol >> 4);
            coefficient.value
                = std::int16_t(valueSize ? extendedValue(takeBits(bits, valueSize), valueSize) : 0);
        }
        k += coefficient.run;
        // Leaves at the end of the block, and also keeps a run that is too long in a damaged file
        // from indexing past the 64 terms.
        if (k >= 64)
            break;
        const auto at = std::size_t(k);
        const float value = coefficient.value;
        across += terms.across[at] * value;
        down += terms.down[at] * value;
        diagonal += terms.diagonal[at] * value;
        ++k;
    }
    // Stored only when the whole block was read; a failed one leaves the caller's sums untouched.
    sums = { across, down, diagonal };
    return difference;
}

} // namespace

// Works out in advance how much one unit of a coded coefficient shifts the average of a block's
// left half, of its top half, and of the quarters along the diagonal. The quantizer is part of the
// weight, so decodeBlockHalves() can multiply the coded values as they come. Both quant and the
// terms are in zigzag order.
JPEGHalfTerms halfTermsFor(const std::array<int, 64>& quant, bool across, bool down)
{
    JPEGHalfTerms terms;
    for (std::size_t k = 1; k < 64; ++k) {
        const int row = kNaturalOrder[k] / 8;
        const int column = kNaturalOrder[k] % 8;
        const bool oddColumn = column % 2 == 1;
        const bool oddRow = row % 2 == 1;
        // Even frequencies other than 0 average to nothing over a half, and a frequency other
        // than 0 to nothing over the whole block.
        const auto weight = float(quant[k] * halfMean(column) * halfMean(row) / 4);
        // The first coefficient after DC lies in row 0, column 1. With a quantizer of 16 its
        // weight is 16 * 0.641 * 0.707 / 4 = 1.81, so a coded value of 10 makes the left half 18
        // levels brighter and the right half 18 darker.
        if (across && oddColumn && row == 0)
            terms.across[k] = weight;
        else if (down && oddRow && column == 0)
            terms.down[k] = weight;
        else if (across && down && oddColumn && oddRow)
            terms.diagonal[k] = weight;
    }
    return terms;
}

JPEGEighthReader::JPEGEighthReader(QIODevice& device)
    : input_(device)
{
}

bool JPEGEighthReader::readHeader()
{
    if (input_.byte() != 0xFF || input_.byte() != kStartOfImage)
        return false;
    // header_ gathers the segments unchanged, so another reader can be given it to find the EXIF
    // orientation without the coded data.
    header_ = QByteArray("\xFF\xD8", 2);
    for (;;) {
        std::optional<std::uint8_t> marker = input_.byte();
        if (marker != 0xFF)
            return false;
        // A marker may be preceded by any number of extra 0xFF bytes; they are dropped and not
        // kept in header_.
        do
            marker = input_.byte();
        while (marker == 0xFF);
        // Restart and end markers, or any without a segment, have no place before the scan.
        if (!marker || *marker == 0x01 || (*marker >= kFirstRestart && *marker <= kEndOfImage))
            return false;
        const qsizetype start = header_.size();
        header_.append(char(0xFF)).append(char(*marker));
        if (!input_.append(2, header_))
            return false;
        // The length counts its own two bytes, so less than 2 is malformed and length - 2 bytes
        // are still to come.
        const int length = wordAt(header_, start + 2);
        if (length < 2 || start + 2 + length > kMaxHeaderBytes
            || !input_.append(length - 2, header_))
            return false;
        // The view is made after the last append of this round, because growing header_ can move
        // its bytes. It skips two bytes of marker and two of length.
        const QByteArrayView segment = QByteArrayView(header_).sliced(start + 4);
        // The scan header is the last segment read here: the coded data follows it directly, and
        // input_ is left at its first byte.
        if (*marker == kStartOfScan)
            return readScanHeader(segment);
        if (!readSegment(*marker, segment))
            return false;
    }
}

bool JPEGEighthReader::readSegment(std::uint8_t marker, QByteArrayView segment)
{
    switch (marker) {
    case 0xDB:
        return readQuantTables(segment);
    case 0xC4:
        return readHuffmanTables(segment);
    case 0xC0: // baseline
    case 0xC1: // extended sequential, Huffman-coded
        return readFrame(segment);
    case 0xDD:
        if (segment.size() < 2)
            return false;
        // Counted in MCUs; 0 means that the scan has no restart markers.
        restartInterval_ = wordAt(segment, 0);
        return true;
    case 0xE0:
        // Remembered for readScanHeader(), where it settles whether three components can be RGB.
        jfif_ = jfif_ || segment.startsWith(QByteArrayView("JFIF\0", 5));
        return true;
    case 0xE2:
        // The twelve bytes of the name are followed by a chunk number and a chunk count. A profile
        // larger than one segment is joined from its chunks in the order in which they come.
        if (segment.size() > 14 && segment.startsWith(QByteArrayView("ICC_PROFILE\0", 12)))
            iccProfile_.append(segment.sliced(14));
        return true;
    case 0xEE: // Adobe's: CMYK, or RGB stored untransformed
        return !segment.startsWith("Adobe");
    default:
        // Any other frame (progressive, lossless, arithmetic-coded) or a DNL or DAC segment.
        return !((marker >= 0xC2 && marker <= 0xCF) || marker == 0xDC);
    }
}

// One segment may hold several tables, each a byte of precision and id followed by 64 entries: two
// tables of 8-bit entries take 2 * 65 = 130 bytes. The entries stay in zigzag order, as
// halfTermsFor() expects them.
bool JPEGEighthReader::readQuantTables(QByteArrayView segment)
{
    for (qsizetype at = 0; at < segment.size();) {
        const int precision = byteAt(segment, at) >> 4;
        const int id = byteAt(segment, at) & 15;
        const qsizetype entries = precision == 0 ? 64 : 128;
        // The room for the entries is checked before the first of them is read.
        if (precision > 1 || id > 3 || at + 1 + entries > segment.size())
            return false;
        std::array<int, 64> table {};
        for (qsizetype i = 0; i < 64; ++i)
            table[std::size_t(i)]
                = precision == 0 ? byteAt(segment, at + 1 + i) : wordAt(segment, at + 1 + 2 * i);
        // A later table with the same id replaces the earlier one.
        quant_[id] = table;
        at += 1 + entries;
    }
    return true;
}

bool JPEGEighthReader::readHuffmanTables(QByteArrayView segment)
{
    for (qsizetype at = 0; at < segment.size();) {
        const int tableClass = byteAt(segment, at) >> 4;
        const int id = byteAt(segment, at) & 15;
        // A table starts with its class and id in one byte and sixteen counts, one for each code
        // length from 1 to 16: 17 bytes before the symbols.
        if (tableClass > 1 || id > 3 || at + 17 > segment.size())
            return false;
        std::array<std::uint8_t, 16> counts {};
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += counts[i] = std::uint8_t(segment[at + 1 + i]);
        // The counts come from the file and can add up to 16 * 255 = 4080 symbols, so the sum is
        // checked against the segment before slicing.
        if (at + 17 + total > segment.size())
            return false;
        std::unique_ptr<HuffmanTable> table
            = makeHuffmanTable(counts, segment.sliced(at + 17, total), tableClass == 1);
        // Counts and symbols that give no table end the header here, so a slot that is filled can
        // be used without another check.
        if (!table)
            return false;
        (tableClass == 0 ? dcTables_ : acTables_)[id] = std::move(table);
        at += 17 + total;
    }
    return true;
}

bool JPEGEighthReader::readFrame(QByteArrayView segment)
{
    // A second frame is refused, as is any sample precision other than 8 bits. Six bytes are the
    // part in front of the component list.
    if (!components_.empty() || segment.size() < 6 || byteAt(segment, 0) != 8)
        return false;
    // The segment stores the height before the width.
    size_ = QSize(wordAt(segment, 3), wordAt(segment, 1));
    const int count = byteAt(segment, 5);
    // A height of 0 is given later, in a DNL segment.
    if (!plausiblePictureSize(size_) || (count != 1 && count != 3)
        || segment.size() < 6 + 3 * count)
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 3 * i;
        Component component;
        component.id = byteAt(segment, at);
        // With a single component an MCU is one block whatever factors the file states, so they
        // are taken as 1 by 1.
        component.h = count == 1 ? 1 : byteAt(segment, at + 1) >> 4;
        component.v = count == 1 ? 1 : byteAt(segment, at + 1) & 15;
        component.quantTable = byteAt(segment, at + 2);
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4
            || component.quantTable > 3)
            return false;
        maxH_ = std::max(maxH_, component.h);
        maxV_ = std::max(maxV_, component.v);
        components_.push_back(component);
    }
    // Colour subsampled by two or not at all, as in nearly every photograph, is read at the
    // picture's eighth; other ratios are left to the other decoder.
    return std::all_of(components_.begin(), components_.end(), [this](const Component& c) {
        // This has to wait until the largest factors are known. Luma at 2 by 2 with chroma at 1 by
        // 1 passes; factors of 3 and 2 do not, since 3 is neither 2 nor 4.
        return (maxH_ == c.h || maxH_ == 2 * c.h) && (maxV_ == c.v || maxV_ == 2 * c.v);
    });
}

bool JPEGEighthReader::readScanHeader(QByteArrayView segment)
{
    if (components_.empty() || segment.empty())
        return false;
    const int count = byteAt(segment, 0);
    // The one scan has to carry every component of the frame; a picture spread over several scans
    // is refused. For three components the segment needs 1 + 6 + 3 = 10 bytes.
    if (count != int(components_.size()) || segment.size() < 1 + 2 * count + 3)
        return false;
    for (int i = 0; i < count; ++i) {
        const int id = byteAt(segment, 1 + 2 * i);
        const auto found = std::find_if(components_.begin(), components_.end(),
            [id](const Component& c) { return c.id == id; });
        if (found == components_.end())
            return false;
        const int index = int(found - components_.begin());
        // A component named twice would be decoded twice in every MCU and leave another one out.
        if (std::find(scanOrder_.begin(), scanOrder_.end(), index) != scanOrder_.end())
            return false;
        found->dcTable = byteAt(segment, 2 + 2 * i) >> 4;
        found->acTable = byteAt(segment, 2 + 2 * i) & 15;
        // decodeMCU() and prepareComponents() use these tables without checking them, so they must
        // exist by now.
        if (found->dcTable > 3 || found->acTable > 3 || !dcTables_[found->dcTable]
            || !acTables_[found->acTable] || !quant_[found->quantTable])
            return false;
        scanOrder_.push_back(index);
    }
    const qsizetype at = 1 + 2 * count;
    // A sequential scan covers coefficients 0 to 63 at full accuracy; any other values belong to
    // progressive coding.
    if (byteAt(segment, at) != 0 || byteAt(segment, at + 1) != 63 || byteAt(segment, at + 2) != 0)
        return false;
    // Three components are YCbCr unless, without a JFIF segment, they are named R, G and B.
    return components_.size() == 1 || jfif_ || components_[0].id != 'R' || components_[1].id != 'G'
        || components_[2].id != 'B';
}

void JPEGEighthReader::prepareComponents()
{
    // Widths are in whole MCUs, so a plane can be wider than the image. A picture 1000 wide with
    // chroma halved has 63 MCUs: 126 luma blocks, and 63 chroma blocks split in two, so both
    // planes are 126 samples wide for an image of 125.
    const int mcusWide = ceilDiv(size_.width(), 8 * maxH_);
    for (Component& c : components_) {
        c.blocksWide = mcusWide * c.h;
        c.splitX = maxH_ / c.h;
        c.splitY = maxV_ / c.v;
        c.planeWide = c.blocksWide * c.splitX;
        // A row of MCUs: maxV_ rows of samples.
        c.plane.assign(std::size_t(c.planeWide) * std::size_t(maxV_), 0);
        if (c.splitX > 1 || c.splitY > 1)
            c.halfTerms
                = halfTermsFor(*quant_[std::size_t(c.quantTable)], c.splitX > 1, c.splitY > 1);
    }
}

// Decodes one MCU into the planes, its components in the order of the scan and the blocks of each
// row by row. The prediction is kept per place in the scan and lives on from one MCU to the next
// until a restart. False means a damaged scan, and the picture is given up.
bool JPEGEighthReader::decodeMCU(JPEGBits& bits, int mcuX, std::array<int, 4>& predictions)
{
    for (std::size_t s = 0; s < scanOrder_.size(); ++s) {
        Component& c = components_[std::size_t(scanOrder_[s])];
        const HuffmanTable& dc = *dcTables_[std::size_t(c.dcTable)];
        const HuffmanTable& ac = *acTables_[std::size_t(c.acTable)];
        const int quant = (*quant_[std::size_t(c.quantTable)])[0];
        // A subsampled block covers more than one pixel of the result, so it is read for the
        // averages of its halves and not just for its mean.
        const bool split = c.splitX > 1 || c.splitY > 1;
        for (int y = 0; y < c.v; ++y) {
            for (int x = 0; x < c.h; ++x) {
                std::array<float, 3> sums {};
                const std::optional<int> difference = split
                    ? decodeBlockHalves(bits, input_, dc, ac, c.halfTerms, sums)
                    : decodeBlock(bits, input_, dc, ac);
                if (!difference)
                    return false;
                // DC values are coded as differences from the previous block of the same
                // component, so the sum has to be carried on without a gap.
                predictions[s] += *difference;
                // Beyond what 16-bit coefficients hold: a damaged scan.
                if (std::abs(predictions[s]) > kMaxCoefficient)
                    return false;
                // For chroma halved in both directions, MCU 5 writes to columns 10 and 11 of its
                // plane, in rows 0 and 1.
                std::uint8_t* at = c.plane.data()
                    + std::size_t(y * c.splitY) * std::size_t(c.planeWide)
                    + std::size_t((mcuX * c.h + x) * c.splitX);
                // For example, a prediction of 20 with a quantizer of 16 gives (320 + 4) >> 3 =
                // 40, and so the sample 168.
                if (!split) {
                    // The block's mean: the DC coefficient dequantized, over 8, centred.
                    *at = clampSample(((predictions[s] * quant + 4) >> 3) + 128);
                    continue;
                }
                const float mean = float(predictions[s] * quant) / 8.0f + 128.0f;
                // The parts are counted from left to right, then from top to bottom. In a
                // direction that is not split the sign stays 1 and the sum is 0, so the same
                // formula serves.
                for (int half = 0; half < c.splitX * c.splitY; ++half) {
                    const float across = half % c.splitX ? -1.0f : 1.0f; // left, right
                    const float down = half / c.splitX ? -1.0f : 1.0f; // top, bottom
                    // With a mean of 100 and sums of 18, 4 and 1, the four parts are 123 and 85
                    // above, 113 and 79 below; their average is 100 again.
                    const float value
                        = mean + across * sums[0] + down * sums[1] + across * down * sums[2];
                    at[std::size_t(half / c.splitX) * std::size_t(c.planeWide)
                        + std::size_t(half % c.splitX)]
                        = clampSample(roundedSample(value));
                }
            }
        }
    }
    return true;
}

void JPEGEighthReader::writeRows(QImage& image, int mcuY) const
{
    const int width = image.width();
    for (int r = 0; r < maxV_; ++r) {
        const int y = mcuY * maxV_ + r;
        // The last row of MCUs can reach below the picture: at a height of 1000 with maxV_ 2 it
        // ends at row 126 of an image that has 125.
        if (y >= image.height())
            return;
        const auto row = [r](const Component& c) {
            return c.plane.data() + std::size_t(r) * std::size_t(c.planeWide);
        };
        if (components_.size() == 1) {
            // Copies the image's width, not the plane's, which leaves out the samples that only
            // fill up the last MCU.
            std::copy_n(row(components_[0]), width, image.scanLine(y));
            continue;
        }
        // The planes are taken in the order of the frame header (Y, Cb, Cr), whatever the order in
        // the scan.
        const std::uint8_t* luma = row(components_[0]);
        const std::uint8_t* blue = row(components_[1]);
        const std::uint8_t* red = row(components_[2]);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = rgbOf(luma[x], blue[x], red[x]);
    }
}

bool JPEGEighthReader::decodeScan(QImage& image)
{
    prepareComponents();
    JPEGBits bits = input_.startBits();
    std::array<int, 4> predictions {};
    int mcusLeft = restartInterval_;
    int restarts = 0;
    // Gives back the number of MCUs in a row from prepareComponents(), which therefore has to run
    // first.
    const int mcusWide = components_[0].blocksWide / components_[0].h;
    const int mcusHigh = ceilDiv(size_.height(), 8 * maxV_);
    for (int mcuY = 0; mcuY < mcusHigh; ++mcuY) {
        for (int mcuX = 0; mcuX < mcusWide; ++mcuX) {
            // With an interval of 4, four MCUs bring the count to 0, and the fifth finds it there
            // and looks for the marker first. No marker is expected after the last MCU of the
            // picture, because the test comes before an MCU and not after it.
            if (restartInterval_ > 0 && mcusLeft-- == 0) {
                // Restart markers are numbered 0 to 7 in turn, so the ninth has number 0 again. A
                // marker out of turn means that data was lost.
                const std::optional<JPEGBits> after
                    = input_.endStretch(bits, std::uint8_t(kFirstRestart + (restarts++ & 7)));
                if (!after)
                    return false;
                bits = *after;
                // After a restart the first differences count from 0; old predictions would tint
                // the rest of the picture.
                predictions = {};
                // One less than the interval, since the MCU about to be decoded is already part of
                // it.
                mcusLeft = restartInterval_ - 1;
            }
            if (!decodeMCU(bits, mcuX, predictions))
                return false;
        }
        // Tested once for a row of MCUs to keep the inner loop short, and before the row's samples
        // go into the image.
        if (overran(bits))
            return false;
        writeRows(image, mcuY);
    }
    // The end-of-image marker is asked for just as the restart markers are; without it the picture
    // is dropped although its rows are already written.
    return input_.endStretch(bits, kEndOfImage).has_value();
}

std::optional<QImage> JPEGEighthReader::read()
{
    if (components_.empty() || scanOrder_.empty())
        return std::nullopt;
    // Rounded up, so a last block that is only partly inside the picture still gets its pixel:
    // 1000 by 750 becomes 125 by 94.
    QImage image(ceilDiv(size_.width(), 8), ceilDiv(size_.height(), 8),
        components_.size() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull() || !decodeScan(image))
        return std::nullopt;
    // The profile is attached to the image, and the pixel values stay as decoded.
    if (!iccProfile_.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(iccProfile_));
    return image;
}

} // namespace quicklook
