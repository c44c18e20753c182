#pragma once

#include <QString>

// Ids of the records the program creates.
class RecordId
{
public:
    // A random version-4 UUID in its 36-character lower-case hyphenated
    // form, e.g. "3f2b8c1e-9d4a-4e6b-8f0a-1c2d3e4f5a6b". Stored data and
    // exported files hold ids in exactly this form.
    static QString generate();
};
