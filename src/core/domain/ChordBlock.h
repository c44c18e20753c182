#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

// One chord of a chord-marked line together with the lyric sung from it on,
// up to the next chord or the end of the line. Either part may be empty: a
// line's leading lyric has no chord, and a chord directly followed by another
// chord (or standing at the line's end) has no text.
//
// The chord is kept exactly as written between the brackets, spaces and all;
// nothing here checks that it names a real chord.
class ChordBlock
{
public:
    ChordBlock() = default;
    ChordBlock(QString chord, QString text);

    const QString &chord() const { return m_chord; }
    const QString &text() const { return m_text; }

    // ChordBlock(chord: "Am", text: "x"): the form used in logs and test
    // failures. Quotes inside the values are not escaped.
    QString toString() const;

    friend bool operator==(const ChordBlock &, const ChordBlock &) = default;

private:
    QString m_chord;
    QString m_text;
};

QDebug operator<<(QDebug debug, const ChordBlock &block);
