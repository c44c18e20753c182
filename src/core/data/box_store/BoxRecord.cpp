#include "BoxRecord.h"

#include "Box.h"
#include "BoxError.h"

using namespace Qt::StringLiterals;

BoxRecord::~BoxRecord() = default;

bool BoxRecord::isInBox() const
{
    return m_key.has_value() && !m_box.expired();
}

void BoxRecord::save()
{
    const std::shared_ptr<Box> home = m_box.lock();
    if (!home || !m_key)
        throw BoxError(u"This record is not stored in a box."_s);
    // The box holds this very object; putting it again writes its current
    // state. Find our own shared pointer through the box.
    const std::optional<QVariant> stored = home->get(*m_key);
    if (!stored)
        throw BoxError(u"This record is not stored in a box."_s);
    home->put(*m_key, *stored);
}
