#include "exchange/ChordsOverLyricsReader.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TestChordsOverLyricsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dump()
    {
        const QDir dir(QStringLiteral(SHEETS_DIR));
        for (const QString &name : dir.entryList({u"*.txt"_s})) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            qInfo().noquote() << "=====" << name << ChordsOverLyricsReader::looksLikeSheet(text);
            for (const Song &s : ChordsOverLyricsReader::read(text, name)) {
                qInfo().noquote() << "title:" << s.title << "| artist:" << s.artist << "| key:" << s.originalKey;
                qInfo().noquote() << s.versions.value(Song::defaultVersionName());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestChordsOverLyricsReader)
#include "tst_chords_over_lyrics_reader.moc"
