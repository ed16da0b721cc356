/*
 * Makes test pictures in two steps: Qt saves the pixels, then exiv2 opens the saved file and
 * writes the tags into it. Name, colour and tags all derive from the picture's index, which is
 * what lets files from a smaller set serve in a larger one. The paths are complete before the
 * worker threads start and are only read by them; the threads share one counter and one failure
 * flag.
 */
#include "bench/orvella7-load/ExifPictures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <exiv2/exiv2.hpp>
#include <thread>
#include <vector>

namespace bench {

namespace {

bool writeExif(const QString& path, int n)
{
    // Exiv2 reports errors by throwing. They become false here, because an exception leaving a
    // worker thread would end the whole process.
    try {
        Exiv2::Image::AutoPtr image
            = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        exif["Exif.Image.Make"] = "Orvella Optics";
        exif["Exif.Image.Model"] = "Field " + std::to_string(1 + n % 7);
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60 + n % 500);
        // Tenths of a stop number: n = 0 gives 28/10, which is f/2.8.
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28 + n % 80, 10);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(18 + n % 180, 1);
        exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(100 << (n % 5));
        // For n = 13 this is 2023:02:14 13:13:31. The day stays at 28 or below, so the date exists
        // in every month.
        exif["Exif.Photo.DateTimeOriginal"] = QStringLiteral("20%1:%2:%3 %4:%5:%6")
                                                  .arg(10 + n % 14)
                                                  .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                                                  .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                                  .arg(n % 24, 2, 10, QLatin1Char('0'))
                                                  .arg(n % 60, 2, 10, QLatin1Char('0'))
                                                  .arg(n * 7 % 60, 2, 10, QLatin1Char('0'))
                                                  .toStdString();
        Exiv2::URationalValue latitude;
        // Degrees, minutes and seconds as three fractions; 1234/100 is 12.34 seconds.
        latitude.read(std::to_string(n % 90) + "/1 " + std::to_string(n % 60) + "/1 1234/100");
        exif["Exif.GPSInfo.GPSLatitude"] = latitude;
        exif["Exif.GPSInfo.GPSLatitudeRef"] = n % 2 ? "N" : "S";
        Exiv2::URationalValue longitude;
        longitude.read(std::to_string(n % 180) + "/1 " + std::to_string(n * 3 % 60) + "/1 0/1");
        exif["Exif.GPSInfo.GPSLongitude"] = longitude;
        exif["Exif.GPSInfo.GPSLongitudeRef"] = n % 3 ? "E" : "W";
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<QStringList> writeExifPictures(const QString& folder, int count)
{
    QStringList paths;
    for (int n = 0; n < count; ++n) {
        const bool tiff = n % 2 == 1;
        paths << QDir(folder).filePath(QStringLiteral("photo-%1.%2")
                                           .arg(n, 5, 10, QLatin1Char('0'))
                                           .arg(tiff ? "tif" : "jpg"));
    }
    // Pictures written earlier into the folder are used again.
    std::atomic_int next = 0;
    std::atomic_bool failed = false;
    const auto write = [&] {
        // Each increment hands an index to one thread, so no two write the same file. After a
        // failure the others finish the picture in hand and take no more.
        for (int n = next++; n < count && !failed; n = next++) {
            if (QFileInfo::exists(paths[n]))
                continue;
            const bool tiff = n % 2 == 1;
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(n % 360, 140, 210));
            if (!image.save(paths[n], tiff ? "TIFF" : "JPEG") || !writeExif(paths[n], n))
                failed = true;
        }
    };
    // The core count may be reported as 0 when unknown; one writer must still run.
    std::vector<std::thread> writers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& writer : writers)
        writer = std::thread(write);
    // The threads use locals of this function by reference, so all must end before the flag is
    // judged and the function returns.
    for (std::thread& writer : writers)
        writer.join();
    if (failed)
        return std::nullopt;
    return paths;
}

} // namespace bench
