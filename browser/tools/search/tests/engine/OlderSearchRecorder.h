#pragma once

// What the older search's engine tests share: the matches a run tells, kept in order.

#include "browser/tools/search/XTSearchEngine.h"
#include "tests/support/FixtureTree.h"

#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <vector>

namespace xtension {

// Keeps every match, and may act on the nth one.
class Recorder : public XTSearchProgress {
public:
    void foundMatch(const findinfo& match) override
    {
        matches.push_back(match);
        if (onMatch)
            onMatch(matches.size());
    }

    std::vector<QString> names() const
    {
        std::vector<QString> names;
        for (const findinfo& m : matches)
            names.push_back(QFileInfo(m.filePath).fileName());
        return names;
    }

    // Each match's path below the tree's root.
    QStringList found(const testsupport::FixtureTree& tree) const
    {
        QStringList paths;
        for (const findinfo& m : matches)
            paths << m.filePath.mid(tree.path().size() + 1);
        return paths;
    }

    std::vector<findinfo> matches;
    std::function<void(std::size_t count)> onMatch;
};

} // namespace xtension
