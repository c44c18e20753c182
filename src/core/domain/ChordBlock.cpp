#include "ChordBlock.h"

#include <QDebug>

#include <utility>

using namespace Qt::StringLiterals;

ChordBlock::ChordBlock(QString chord, QString text)
    : m_chord(std::move(chord))
    , m_text(std::move(text))
{
}

QString ChordBlock::toString() const
{
    // Concatenation rather than arg(): a chord or lyric holding "%1" must
    // print as written.
    return u"ChordBlock(chord: \""_s + m_chord + u"\", text: \""_s + m_text + u"\")"_s;
}

QDebug operator<<(QDebug debug, const ChordBlock &block)
{
    // The same text as toString(); QDebug's own quoting would escape Hebrew
    // lyrics into \u sequences.
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << block.toString();
    return debug;
}
