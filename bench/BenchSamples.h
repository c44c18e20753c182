#pragma once

// The sample data the benchmarks share, so that figures from different
// benchmarks are about the same songs.

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "data/records/Song.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace bench {

using namespace Qt::StringLiterals;

// A 200-line chord sheet: sections of chord lines with a chord on about
// every other word, some Latin, a title per section and a blank line
// between sections.
inline QString song200()
{
    const QStringList lyrics = {
        u"[Am]שלום [G]עולם [F]אני [E]הולך [Am]אל [G]הים"_s,
        u"[C]בבוקר [G/B]קם [Am7]ויוצא [Em]לדרך [F]ארוכה"_s,
        u"[F#m7/C#]רוח [Bm]על [E7]הפנים [A]ו-Hello [D]world"_s,
        u"[Dm]כל [G]הלילה [C]שרנו [Am]עד [Dm7]אור [G7]ראשון [C]בשמיים [E]הגבוהים"_s,
        u"אני הולך לבד בשביל בלי אקורדים בכלל"_s,
    };
    QString text;
    int line = 0;
    int section = 0;
    while (line < 200) {
        text += (section % 2 ? u"## פזמון"_s : u"## בית %1"_s.arg(section / 2 + 1)) + u'\n';
        ++line;
        for (int i = 0; i < 6 && line < 199; ++i, ++line)
            text += lyrics.at((section + i) % lyrics.size()) + u'\n';
        text += u'\n';
        ++line;
        ++section;
    }
    text.chop(1);
    return text;
}

// Song number i of a big library: 30 lines in two versions, one of about
// 300 artists, one of twelve tag ids ("tag-0" ... "tag-11").
inline Song librarySong(int i)
{
    QString text;
    for (int line = 0; line < 30; ++line) {
        text += line % 8 == 0 ? u"## בית %1\n"_s.arg(line / 8 + 1)
                              : u"[Am]שורה %1 של [G]השיר [F]הזה [E7]והנה\n"_s.arg(line);
    }
    Song::Changes fields;
    fields.title = u"שיר %1"_s.arg(i);
    fields.artist = u"אמן %1"_s.arg(i % 300);
    fields.tags = QStringList{u"tag-%1"_s.arg(i % 12)};
    fields.versions = OrderedStringMap{{u"רגיל"_s, text}, {u"קל"_s, text.left(500)}};
    fields.originalKey = u"Am"_s;
    return Song(u"%1-0000-4000-8000-000000000000"_s.arg(i, 8, 10, QChar(u'0')), fields);
}

// Stores `count` library songs in the box "songs" of the current data
// folder, in batches, and closes the store.
inline void storeLibrarySongs(int count)
{
    QList<QPair<BoxKey, QVariant>> batch;
    auto box = DatabaseManager::openBox(u"songs"_s, u"Song"_s);
    for (int i = 0; i < count; ++i) {
        auto song = std::make_shared<Song>(librarySong(i));
        batch.append({song->id, QVariant::fromValue<BoxRecordPtr>(song)});
        if (batch.size() == 500) {
            box->putAll(batch);
            batch.clear();
        }
    }
    box->putAll(batch);
    DatabaseManager::closeAll();
}

} // namespace bench
