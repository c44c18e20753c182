#include "RecordId.h"

#include <QUuid>

QString RecordId::generate()
{
    // QUuid::createUuid() is random (version 4) and prints lower-case hex.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
