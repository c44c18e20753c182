#pragma once

#include <QString>

// A chord-marked text for singers: every bracketed chord taken out, and the
// lines that held only chords taken out with them, so no gap is left where
// the chords were. Section headers, blank lines and lyrics stay as written.
class LyricsOnly
{
public:
    LyricsOnly() = delete;

    static QString from(const QString &text);
};
