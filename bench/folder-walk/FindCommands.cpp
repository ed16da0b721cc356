/*
 * Puts the program and root before an expression that prunes first and tests names second, so a
 * pruned item never reaches the name tests.
 */
#include "bench/folder-walk/FindCommands.h"

namespace {

std::vector<std::string> pruneExpression(const PictureTree& tree)
{
    std::vector<std::string> args = { "(", "-name", ".*" };
    for (const std::string& extension : tree.packageExtensions)
        args.insert(args.end(), { "-o", "-name", "*." + extension });
    args.insert(args.end(), { ")", "-prune", "-o", "(" });
    for (std::size_t i = 0; i < tree.sought.size(); ++i) {
        if (i > 0)
            args.push_back("-o");
        args.insert(args.end(), { "-name", tree.sought[i] });
    }
    // The explicit -print belongs to the names' branch alone; without it find would print the
    // pruned items too. findWalkOnlyCommand cuts this tail by count: two names take 5 arguments, 7
    // with these, which is 3 * 2 + 1.
    args.insert(args.end(), { ")", "-print" });
    return args;
}

} // namespace

std::vector<std::string> findCommand(const char* program, const PictureTree& tree)
{
    std::vector<std::string> args = { program, tree.root };
    const std::vector<std::string> expression = pruneExpression(tree);
    args.insert(args.end(), expression.begin(), expression.end());
    return args;
}
