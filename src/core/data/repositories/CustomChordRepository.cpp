/*
 * Keeps the user's chords in the customChords box and sorts them by their order field on every
 * read. reorder rewrites each listed chord as a copy whose order is its position in the given
 * list.
 */
#include "CustomChordRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"

#include <algorithm>

QList<std::shared_ptr<const CustomChord>> CustomChordRepository::getAll() const
{
    auto chords =
        RepositoryBoxes::recordsOf<CustomChord>(RepositoryBoxes::customChords()->values());
    std::stable_sort(chords.begin(), chords.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
    return chords;
}

void CustomChordRepository::save(const CustomChord &chord) const
{
    RepositoryBoxes::customChords()->put(chord.id, RepositoryBoxes::wrap(chord));
}

void CustomChordRepository::reorder(const QStringList &ids) const
{
    const auto box = RepositoryBoxes::customChords();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The position i is used even when an id is skipped. For ["b", "x", "a"] with no chord
        // "x", b gets 0 and a gets 2. Chords not named in the list keep their old order, which may
        // then equal a new one.
        const auto stored = RepositoryBoxes::recordOf<CustomChord>(box->get(ids[i]));
        if (!stored)
            continue;
        box->put(ids[i], RepositoryBoxes::wrap(stored->copyWith({.order = i})));
    }
}

void CustomChordRepository::remove(const QString &id) const
{
    RepositoryBoxes::customChords()->remove(id);
}
