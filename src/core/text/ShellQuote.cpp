/*
 * Scans the name once for a character that needsEscape flags. A name with none comes back as it
 * is; otherwise every character is rewritten into a $'...' string with C escapes.
 */
#include "ShellQuote.h"

using namespace Qt::StringLiterals;

namespace ShellQuoteRules {

// Characters that break or hide in a line of output.
bool needsEscape(char16_t c)
{
    // Flags C0 controls, DEL, C1 controls and the two Unicode separators; letters of any script
    // pass.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace ShellQuoteRules

QString ShellQuote::name(const QString &text)
{
    bool plain = true;
    for (const QChar c : text) {
        if (ShellQuoteRules::needsEscape(c.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;

    QString quoted = u"$'"_s;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
            quoted += u"\\n"_s;
            break;
        case u'\t':
            quoted += u"\\t"_s;
            break;
        case u'\r':
            quoted += u"\\r"_s;
            break;
        // Backslash and the single quote are escaped too: inside $'...' one would start an escape
        // and the other would end the string.
        case u'\\':
            quoted += u"\\\\"_s;
            break;
        case u'\'':
            quoted += u"\\'"_s;
            break;
        default:
            if (ShellQuoteRules::needsEscape(c.unicode()))
                quoted += c.unicode() < 0x80 ? u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'))
                                             : u"\\u%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                quoted += c;
        }
    }
    return quoted + u'\'';
}
