#pragma once

// A JPEG decoded at one eighth of its size from each block's DC coefficient alone, the file
// read in chunks: what a grid thumbnail of a photograph needs, at a fraction of the memory and
// time of a decoder that keeps every coefficient. The picture is ceil(width / 8) ×
// ceil(height / 8) pixels, each a block's mean; colour subsampled by two is read at the means of
// its blocks' halves, from their odd frequencies, as a reduced inverse DCT finds them.
//
// Only what photographs are in nearly every case is read so: one sequential Huffman-coded scan
// of all the components, 8-bit samples, greyscale or YCbCr, ending at the end-of-image marker.
// For anything else (progressive or arithmetic coding, more scans, CMYK or RGB, damaged or cut
// short) readHeader or read answers nothing, and the caller decodes the file another way.

#include "platform/quicklook/JPEGEntropyReader.h"
#include "platform/quicklook/JPEGHuffmanTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quicklook {

// By zigzag position: how much a coefficient adds, its quantization included, to each sum
// that tells a block's half means apart: left less right, top less bottom, the diagonal
// halves.
struct JPEGHalfTerms {
    std::array<float, 64> across {};
    std::array<float, 64> down {};
    std::array<float, 64> diagonal {};
};

// The terms for a quantization table (zigzag order), the halves split across, down or both.
JPEGHalfTerms halfTermsFor(const std::array<int, 64>& quant, bool across, bool down);

class JPEGEighthReader {
public:
    explicit JPEGEighthReader(QIODevice& device);

    // Reads the markers up to the scan; false when the file is not one this reader decodes.
    bool readHeader();
    // The picture's size as stored (before its EXIF orientation).
    QSize size() const { return size_; }
    // The marker segments read, from the start of the file through the scan's header.
    const QByteArray& header() const { return header_; }

    // The picture at one eighth, with the colour space of its ICC profile; empty when the scan
    // cannot be decoded here. Called once, after readHeader.
    std::optional<QImage> read();

private:
    struct Component {
        int id = 0;
        int h = 1;
        int v = 1;
        int quantTable = 0;
        int dcTable = 0;
        int acTable = 0;
        int blocksWide = 0; // whole MCUs
        // Colour subsampled by two is decoded at two samples a block that way, the means of
        // the block's halves, from the coefficients of its odd frequencies.
        int splitX = 1;
        int splitY = 1;
        JPEGHalfTerms halfTerms;
        int planeWide = 0; // blocksWide × splitX
        std::vector<std::uint8_t> plane; // the samples of a row of MCUs
    };

    bool readSegment(std::uint8_t marker, QByteArrayView segment);
    bool readQuantTables(QByteArrayView segment);
    bool readHuffmanTables(QByteArrayView segment);
    bool readFrame(QByteArrayView segment);
    bool readScanHeader(QByteArrayView segment);
    void prepareComponents();
    bool decodeMCU(JPEGBits& bits, int mcuX, std::array<int, 4>& predictions);
    // The samples of a row of MCUs into the picture's rows, as RGB or grey.
    void writeRows(QImage& image, int mcuY) const;
    bool decodeScan(QImage& image);

    JPEGEntropyReader input_;
    QByteArray header_;
    QByteArray iccProfile_;
    QSize size_;
    bool jfif_ = false;
    int restartInterval_ = 0;
    std::array<std::optional<std::array<int, 64>>, 4> quant_ {}; // in zigzag order
    std::array<std::unique_ptr<HuffmanTable>, 4> dcTables_ {};
    std::array<std::unique_ptr<HuffmanTable>, 4> acTables_ {};
    std::vector<Component> components_; // in the frame's order
    std::vector<int> scanOrder_; // of components_, as the scan interleaves them
    int maxH_ = 1;
    int maxV_ = 1;
};

} // namespace quicklook
