/*
 * Keeps chord lines already laid out, keyed by their text, across successive layouts of a sheet.
 * begin() must come before line(); it empties both tables when the measures change, and otherwise
 * turns the lines of the last layout into the previous table.
 */
#include "ChordLineCache.h"

#include "domain/ChordParser.h"

void ChordLineCache::begin(const Measures &measures)
{
    if (!m_started || !(measures == m_measures)) {
        m_used.clear();
        m_previous.clear();
    } else {
        // What the last layout used is what this one most likely needs.
        m_previous = std::move(m_used);
        m_used.clear();
    }
    m_measures = measures;
    m_started = true;
    m_misses = 0;
}

const ChordLineLayout &ChordLineCache::line(const QString &text, const ChordSheetStyle &style)
{
    Q_ASSERT(m_started);
    if (auto used = m_used.constFind(text); used != m_used.cend())
        return *used;
    // A hit in the previous table is moved into m_used, so a later request for the same text is
    // answered by the first lookup.
    if (auto previous = m_previous.find(text); previous != m_previous.end())
        return *m_used.insert(text, std::move(*previous));
    ++m_misses;
    return *m_used.insert(text, ChordLineLayout::layout(ChordParser::parseLine(text), style,
                                                        m_measures.available,
                                                        m_measures.neutralDirection));
}
