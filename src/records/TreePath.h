#pragma once
// The parents of the tree as it is built from the records in order: only the
// path from the last year item down to the last item is kept (at most year,
// month), never a map of all items. `Node` is whatever the caller inserts
// under, e.g. a tree widget item pointer.
#include <QList>

#include <utility>

template <typename Node>
class TreePath
{
public:
    // The node to insert an item with `parentIndex` under. The path is cut
    // after the entry with that index, which is the parent; entries above it
    // are dropped, so a year item (-1) starts a new path. A parent not on the
    // path (a damaged file) gives `root`.
    Node parentFor(int parentIndex, Node root)
    {
        qsizetype keep = 0;
        while (keep < m_path.size() && m_path[keep].first < parentIndex)
            ++keep;
        if (keep < m_path.size() && m_path[keep].first == parentIndex) {
            m_path.resize(keep + 1);
            return m_path[keep].second;
        }
        m_path.resize(keep);
        return root;
    }

    // Records the item just inserted.
    void append(int index, Node node) { m_path.append({index, std::move(node)}); }

private:
    QList<std::pair<int, Node>> m_path;
};
