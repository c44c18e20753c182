// Fixture of scripts/check-translations.py: three Hebrew texts not marked
// for translation, beside texts it must leave alone.
#include <QCoreApplication>
#include <QString>

using namespace Qt::StringLiterals;

QString fixtureTexts(bool a)
{
    const QString bare = u"שגיאה"_s;                               // found
    const QString wide = QStringLiteral("שיר");                    // found
    const char *joined = a ? "first piece" : "שני";                // found
    const QString ok = QCoreApplication::translate("Ctx", "שלום"); // marked
    const QString split = QCoreApplication::translate("Ctx",
                                                      "חלק ראשון "
                                                      "וחלק שני"); // marked, both pieces
    const QString english = u"Only Latin letters"_s;               // no Hebrew
    const char quote = '"';                                        // not a string
    // "בהערה" in a comment is no text.
    return bare + wide + ok + split + english + QChar::fromLatin1(quote)
         + QString::fromUtf8(joined);
}
