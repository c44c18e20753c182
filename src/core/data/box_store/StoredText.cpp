#include "StoredText.h"

#include "ValueReader.h"

QString StoredText::toString() const
{
    return ValueReader::decodeCheckedUtf8(m_utf8);
}
