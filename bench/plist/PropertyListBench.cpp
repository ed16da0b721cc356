// bench_plist [repeats]
// Binary property lists holding an array of n texts (n from 1,000 to 60,000, near the cap on
// values), written by libplist, are read (a) by cfprefs::readPropertyListFile, file to
// QVariant tree, and (b) by libplist's parser followed by the walk by index the reader used
// before, which takes time in proportion to each index. Prints both times, their ratio, and
// how the time per item grows with n (1.0 = linear).
#include "platform/cfprefs/PropertyList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <plist/plist.h>
#include <string>

namespace {

QByteArray arrayPropertyList(int items)
{
    plist_t array = plist_new_array();
    for (int i = 0; i < items; ++i)
        plist_array_append_item(array, plist_new_string(("picture " + std::to_string(i)).c_str()));
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "OpenWithApps", array);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return result;
}

// The fastest of the runs, in seconds.
template <typename Run> double fastest(int repeats, Run run)
{
    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            std::fprintf(stderr, "a read failed\n");
            std::exit(1);
        }
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

bool readByIndex(const QByteArray& data)
{
    plist_t root = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return false;
    plist_t array = plist_dict_get_item(root, "OpenWithApps");
    const uint32_t size = plist_array_get_size(array);
    QVariantList list;
    for (uint32_t i = 0; i < size; ++i) {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(plist_array_get_item(array, i), &length);
        list.append(QString::fromUtf8(text, qsizetype(length)));
    }
    plist_free(root);
    return list.size() == qsizetype(size);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    std::printf("%8s %10s %12s %12s %8s %14s\n", "items", "file KB", "reader ms", "by index ms",
        "ratio", "per-item growth");
    double firstPerItem = 0;
    for (const int items : { 1000, 2000, 4000, 8000, 16000, 32000, 60000 }) {
        const QByteArray data = arrayPropertyList(items);
        const QString path = folder.filePath(QStringLiteral("prefs-%1.plist").arg(items));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return 1;
        file.close();

        const double reader = fastest(repeats, [&] {
            const std::optional<QVariant> root = cfprefs::readPropertyListFile(path);
            return root
                && root->toMap().value(QStringLiteral("OpenWithApps")).toList().size() == items;
        });
        const double byIndex = fastest(repeats, [&] { return readByIndex(data); });
        const double perItem = reader / items;
        if (firstPerItem == 0)
            firstPerItem = perItem;
        std::printf("%8d %10.1f %12.2f %12.2f %8.1f %14.2f\n", items, data.size() / 1024.0,
            reader * 1e3, byIndex * 1e3, byIndex / reader, perItem / firstPerItem);
    }
    return 0;
}
