#include "grading/identical_submissions.h"

#include <map>
#include <numeric>
#include <string>

namespace zanto {

namespace {

struct Sets {
    std::vector<std::size_t> parent;
    explicit Sets(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    std::size_t find(std::size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b)
    {
        a = find(a);
        b = find(b);
        if (a != b)
            parent[std::max(a, b)] = std::min(a, b);
    }
};

} // namespace

std::vector<IdenticalGroup> identicalGroups(const std::vector<SubmissionResult> &results)
{
    Sets sets(results.size());
    std::map<std::string, std::size_t> byWords, byRuns;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SubmissionResult &result = results[i];
        if (!result.error.empty() || result.readWords.empty())
            continue;
        if (const auto [at, added] = byWords.emplace(result.readWords, i); !added)
            sets.join(at->second, i);
        if (const auto [at, added] = byRuns.emplace(result.behaviour, i); !added)
            sets.join(at->second, i);
    }
    std::map<std::size_t, IdenticalGroup> groups;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].error.empty() && !results[i].readWords.empty())
            groups[sets.find(i)].members.push_back(i);
    std::vector<IdenticalGroup> found;
    for (auto &[root, group] : groups) {
        if (group.members.size() < 2)
            continue;
        group.sameWords = group.sameRuns = true;
        for (std::size_t i : group.members) {
            group.sameWords = group.sameWords && results[i].readWords == results[root].readWords;
            group.sameRuns = group.sameRuns && results[i].behaviour == results[root].behaviour;
        }
        found.push_back(std::move(group));
    }
    return found;
}

} // namespace zanto
