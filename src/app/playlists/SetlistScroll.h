#pragma once

#include <QList>
#include <QtGlobal>

// The rules of the set-list page's scrolling, apart from any window: which
// song is the current one for a scroll position, where a jump to a song
// lands, and where a page turn goes.
//
// Offsets are those of a list view: the content may begin at an origin
// other than 0 (a lazily built list corrects its estimate of the sections
// above the ones it built), so the first offset is `origin` and the last
// is `origin + contentHeight - viewHeight`.
class SetlistScroll
{
public:
    // Page Down and Page Up move this share of the view, so the line at the
    // bottom edge is still in sight at the top after the turn.
    static constexpr qreal kPageShare = 0.85;

    struct Extent
    {
        qreal origin = 0;
        qreal contentHeight = 0;
        qreal viewHeight = 0;

        qreal first() const { return origin; }
        // Never before the first: content shorter than the view does not
        // scroll.
        qreal last() const;
        qreal clamp(qreal offset) const;
    };

    // One section that is laid out, with the top edge of its title bar in
    // window coordinates.
    struct SectionTop
    {
        int index = 0;
        qreal top = 0;
    };

    // The current song: the last laid-out section (by index) whose top is
    // at or above `middle` (half the window's height). When none is, the
    // current song stays `current`. So a short last song whose section
    // never reaches the middle before the list ends is never marked by
    // scrolling (only a jump to it marks it: SetlistSession holds the mark).
    static int currentSection(const QList<SectionTop> &laidOut, qreal middle, int current);
    // Where a section begins in content coordinates: exact when it is laid
    // out (`sections` then holds it, tops in content coordinates), else
    // counted on from the nearest section that is, at `averageHeight` a
    // section, or from `origin` when none is.
    static qreal estimatedTop(const QList<SectionTop> &sections, int index, qreal averageHeight,
                              qreal origin);
    // The offset that puts a section starting at `sectionTop` (content
    // coordinates) at the top of the view, or as close as the list's ends
    // allow.
    static qreal jumpTarget(qreal sectionTop, const Extent &extent);
    // The offset after `pages` page turns (negative for up) from `offset`,
    // kept within the list.
    static qreal pageTarget(qreal offset, int pages, const Extent &extent);
};
