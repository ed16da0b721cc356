/*
 * Turns the background search into a blocking call: each sought name becomes an entry with its
 * position as id, callbacks gather the figures while a local event loop runs, and the outcome
 * callback ends that loop.
 */
#include "bench/folder-walk/AppSearch.h"

#include "browser/tools/search/BackgroundSearch.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QString>

AppSearchFound appSearch(const std::string& root, const std::vector<std::string>& sought)
{
    SearchRequest request;
    for (std::size_t i = 0; i < sought.size(); ++i)
        request.sought.push_back({ QString::fromStdString(sought[i]),
            QStringLiteral("/Job/Links/") + QString::fromStdString(sought[i]), qint64(i) });
    request.roots = { { QString::fromStdString(root), QStringLiteral("Disk") } };
    AppSearchFound found;
    QEventLoop loop;
    BackgroundSearch search(
        { {}, [&found](qint64 itemsMet, qint64) { found.items = std::size_t(itemsMet); },
            [&found](const SearchResultEntry& result) {
                // The sets drop repeats while matches counts every result, so one file reported
                // for two entries adds one path but two matches.
                found.names.insert(QFileInfo(result.filePath).fileName().toStdString());
                found.paths.insert(result.filePath.toStdString());
                ++found.matches;
            },
            [&loop](const SearchOutcome&) { loop.quit(); } });
    search.start(std::move(request));
    loop.exec();
    return found;
}
