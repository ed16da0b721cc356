#pragma once

// A host holding one document's links in memory, with the faults the rename must survive:
// relinks to some files refused (with an error, or answered as done while nothing changes),
// new ids on relink, and the document closing after a number of requests. It counts what it
// is asked, and checks nothing is asked of a document that is not the one the batch started
// from.

#include "browser/tools/rename/RenameHost.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>
#include <map>

class FakeRenameHost : public RenameHost {
public:
    enum class Refusal { error, silently };

    explicit FakeRenameHost(RenameDocument document)
        : document_(std::move(document))
    {
    }

    // A placed picture linking the path.
    void place(qint64 id, const QString& path) { links_[id] = { id, path, !exists(path) }; }
    void remove(qint64 id) { links_.erase(id); }
    void refuseRelinksTo(const QString& path, Refusal refusal) { refused_.insert(path, refusal); }
    void giveNewIDs() { newIDs_ = true; }
    // The document closes once that many more requests of any kind have been answered.
    void closeAfterRequests(int requests) { closeAfter_ = requests; }
    // Runs before each relink request, with the relinks it carries.
    std::function<void(std::span<const RenameRelink>)> beforeRelinks;
    // A host asked on the main thread.
    bool onMainThread = false;

    QString linkOf(qint64 id) const
    {
        const auto link = links_.find(id);
        return link == links_.end() ? QString() : link->second.path;
    }
    std::vector<QString> allLinks() const
    {
        std::vector<QString> paths;
        for (const auto& [id, link] : links_)
            paths.push_back(link.path);
        return paths;
    }

    int relinkRequests = 0;
    int relinksSent = 0;
    std::vector<bool> showErrors; // of every relink sent, in order
    int readRequests = 0;
    int openChecks = 0;
    int saves = 0;
    bool askedOtherDocument = false;

    bool runsOnMainThread() const override { return onMainThread; }

    bool documentIsOpen(const RenameDocument& document) override
    {
        ++openChecks;
        return answer(document);
    }

    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override
    {
        if (beforeRelinks)
            beforeRelinks(relinks);
        ++relinkRequests;
        relinksSent += int(relinks.size());
        std::vector<std::optional<qint64>> ids;
        const bool open = answer(document);
        for (const RenameRelink& relink : relinks) {
            showErrors.push_back(relink.showError);
            const auto link = links_.find(relink.pictureID);
            const auto refusal = refused_.constFind(relink.newPath);
            if (!open || link == links_.end()
                || (refusal != refused_.cend() && *refusal == Refusal::error)
                || !exists(relink.newPath)) {
                ids.push_back(std::nullopt);
                continue;
            }
            if (refusal != refused_.cend()) {
                ids.push_back(relink.pictureID);
                continue;
            }
            RenameLinkState moved { relink.pictureID, relink.newPath, false };
            if (newIDs_) {
                moved.pictureID = nextID_++;
                links_.erase(link);
            }
            links_[moved.pictureID] = moved;
            ids.push_back(moved.pictureID);
        }
        return ids;
    }

    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override
    {
        ++readRequests;
        std::vector<RenameLinkState> read;
        if (!answer(document))
            return read;
        for (qint64 id : pictureIDs) {
            const auto link = links_.find(id);
            if (link != links_.end())
                read.push_back({ id, link->second.path, !exists(link->second.path) });
        }
        return read;
    }

    bool saveDocument(const RenameDocument& document) override
    {
        if (!answer(document))
            return false;
        ++saves;
        return true;
    }

private:
    static bool exists(const QString& path) { return QFileInfo::exists(path); }

    // Whether the document is open for this request.
    bool answer(const RenameDocument& document)
    {
        if (document != document_)
            askedOtherDocument = true;
        if (closeAfter_ == 0)
            return false;
        if (closeAfter_ > 0)
            --closeAfter_;
        return document == document_;
    }

    RenameDocument document_;
    std::map<qint64, RenameLinkState> links_;
    QHash<QString, Refusal> refused_;
    bool newIDs_ = false;
    qint64 nextID_ = 9000;
    int closeAfter_ = -1;
};
