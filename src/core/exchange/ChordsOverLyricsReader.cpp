#include "ChordsOverLyricsReader.h"

bool ChordsOverLyricsReader::looksLikeSheet(const QString &text)
{
    Q_UNUSED(text);
    return false;
}

QList<Song> ChordsOverLyricsReader::read(const QString &text, const QString &fileName)
{
    Q_UNUSED(text);
    Q_UNUSED(fileName);
    return {};
}
