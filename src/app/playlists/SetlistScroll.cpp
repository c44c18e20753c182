/*
 * Pure scroll arithmetic for the set-list page, with no state. Extent bounds offsets to [origin,
 * last], and the jump and page targets pass through its clamp. currentSection picks the song for a
 * position. estimatedTop places a section from the nearest laid-out one.
 */
#include "SetlistScroll.h"

#include <algorithm>
#include <cstdlib>

qreal SetlistScroll::Extent::last() const
{
    // With origin 0, contentHeight 1000 and viewHeight 400, last is 600. With contentHeight 300,
    // max(0, -100) gives 0.
    return std::max(origin, origin + contentHeight - viewHeight);
}

qreal SetlistScroll::Extent::clamp(qreal offset) const
{
    return std::clamp(offset, first(), last());
}

int SetlistScroll::currentSection(const QList<SectionTop> &laidOut, qreal middle, int current)
{
    // Walked from the last song to the first, whatever order the view
    // handed them in.
    QList<SectionTop> byIndex = laidOut;
    // Sorted by descending index, so the first match is the highest-indexed section at or above
    // the middle.
    std::sort(byIndex.begin(), byIndex.end(),
              [](const SectionTop &a, const SectionTop &b) { return a.index > b.index; });
    for (const SectionTop &section : std::as_const(byIndex)) {
        if (section.top <= middle)
            return section.index;
    }
    return current;
}

qreal SetlistScroll::estimatedTop(const QList<SectionTop> &sections, int index, qreal averageHeight,
                                  qreal origin)
{
    const SectionTop *nearest = nullptr;
    for (const SectionTop &section : sections) {
        // Ties keep the earlier section. An exact match has distance 0, so its own top is
        // returned.
        if (!nearest || std::abs(section.index - index) < std::abs(nearest->index - index))
            nearest = &section;
    }
    if (!nearest)
        return origin + index * averageHeight;
    return nearest->top + (index - nearest->index) * averageHeight;
}

qreal SetlistScroll::jumpTarget(qreal sectionTop, const Extent &extent)
{
    return extent.clamp(sectionTop);
}

qreal SetlistScroll::pageTarget(qreal offset, int pages, const Extent &extent)
{
    // With viewHeight 400 and 1 page, the offset moves 0.85 × 400 = 340.
    return extent.clamp(offset + pages * kPageShare * extent.viewHeight);
}
