#include "BidiText.h"

namespace {

bool opensIsolate(QChar c)
{
    // Left-to-right, right-to-left and first-strong isolates.
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
}

} // namespace

QString BidiText::isolate(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 4);
    out.append(QChar(kFirstStrongIsolate));
    int open = 0;
    for (const QChar c : text) {
        if (opensIsolate(c)) {
            ++open;
        } else if (c.unicode() == kPopDirectionalIsolate) {
            // An unmatched closing mark would close ours.
            if (open == 0)
                continue;
            --open;
        }
        out.append(c);
    }
    // A closing isolate also ends any embedding or override opened after
    // its opening, so these are enough to seal the text in.
    for (; open > 0; --open)
        out.append(QChar(kPopDirectionalIsolate));
    out.append(QChar(kPopDirectionalIsolate));
    return out;
}

Qt::LayoutDirection BidiText::directionOf(QStringView text, Qt::LayoutDirection fallback)
{
    int open = 0;
    for (const QChar c : text) {
        if (opensIsolate(c)) {
            ++open;
        } else if (c.unicode() == kPopDirectionalIsolate) {
            if (open > 0)
                --open;
        } else if (open == 0) {
            switch (c.direction()) {
            case QChar::DirL:
                return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL:
                return Qt::RightToLeft;
            default:
                break;
            }
        }
    }
    return fallback;
}
