#pragma once
// Walks of the keyboard cursor for tests: which facets a set of keys reaches from a start.
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/keyboard_cursor.h"

inline std::pair<int, int> keyOf(FacetPlace f) { return {f.face, f.position}; }

// Every facet the keys `steps` reach from `start` (the start included).
inline std::set<std::pair<int, int>> reachedFrom(std::span<const FacetCentre> visible, FacetPlace start,
                                                 std::span<const CursorStep> steps) {
    std::set<std::pair<int, int>> seen{keyOf(start)};
    std::vector<FacetPlace> todo{start};
    while (!todo.empty()) {
        const FacetPlace at = todo.back();
        todo.pop_back();
        for (CursorStep step : steps)
            if (const auto next = cursorTarget(visible, at, step); next && seen.insert(keyOf(*next)).second)
                todo.push_back(*next);
    }
    return seen;
}

// The pairs (start, target) of visible facets such that no walk with `steps` leads from start
// to target: empty when every visible facet is reachable from every other. The moves are
// worked out once, then walked.
inline std::vector<std::pair<FacetPlace, FacetPlace>> unreachedPairs(std::span<const FacetCentre> visible,
                                                                 std::span<const CursorStep> steps) {
    const std::size_t n = visible.size();
    std::vector<std::vector<std::size_t>> moves(n);
    for (std::size_t i = 0; i < n; ++i)
        for (CursorStep step : steps)
            if (const auto next = cursorTarget(visible, visible[i].facet, step))
                for (std::size_t j = 0; j < n; ++j)
                    if (visible[j].facet == *next) moves[i].push_back(j);
    std::vector<std::pair<FacetPlace, FacetPlace>> missing;
    for (std::size_t start = 0; start < n; ++start) {
        std::vector<bool> seen(n, false);
        std::vector<std::size_t> todo{start};
        seen[start] = true;
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            for (std::size_t next : moves[at])
                if (!seen[next]) seen[next] = true, todo.push_back(next);
        }
        for (std::size_t j = 0; j < n; ++j)
            if (!seen[j]) missing.emplace_back(visible[start].facet, visible[j].facet);
    }
    return missing;
}
