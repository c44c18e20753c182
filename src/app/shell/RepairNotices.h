#pragma once

#include <QString>

class BoxStore;
struct BoxRecovery;

// Tells the user, once, of each repair the store made to a damaged box
// file: what was lost and where the damaged bytes were kept, so they can be
// handed to someone who can read them. It goes through UserMessages like
// every other report. Repairs made before the window existed (the settings
// box opens first) are told as soon as watching starts, and so is a restore
// cut short that the opening of the data folder undid.
class RepairNotices
{
public:
    RepairNotices() = delete;

    static void watch(BoxStore &store);
    static QString describe(const BoxRecovery &recovery);
};
