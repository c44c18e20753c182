#include "StoredText.h"

#include "BoxFileImage.h"
#include "StoreLogging.h"
#include "ValueReader.h"

QString StoredText::toString() const
{
    if (!m_image || !m_image->isMapped())
        return ValueReader::decodeCheckedUtf8(m_utf8);
    // A mapped file can lose its pages to another program that cuts it
    // short; the text is then lost with them, and said so, but the program
    // goes on.
    QByteArray bytes;
    if (!m_image->copy(m_utf8, bytes)) {
        qCCritical(lcStore) << "a song text could not be read: its box file was cut short by "
                               "another program while Tunevault had it open";
        return {};
    }
    return ValueReader::decodeCheckedUtf8(bytes);
}
