#pragma once

#include <QString>

// What was done about damage found in a box file: which box, how much was
// cut out and where those bytes were kept. The store hands one out for each
// repair it makes, so the program can tell the user once.
struct BoxRecovery
{
    QString box;
    qint64 bytesCut = 0;
    int framesLost = 0;
    // False when damaged length fields left only a lower bound.
    bool framesLostExact = true;
    // Only the torn end of an append: what a crash leaves, not a bad disk.
    bool tailOnly = false;
    // The file holding the bytes that were cut out; empty when the box was
    // read without changing it (nothing was cut).
    QString savedPath;
};
