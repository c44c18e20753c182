// box_lock_holder DIR NAME: opens the box NAME in DIR, prints "open" and
// keeps it open until standard input closes. Exits 3 when the box cannot be
// opened, printing the error.

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/records/RecordEncodings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    BoxStore store;
    store.init(QString::fromLocal8Bit(argv[1]));
    // A real data folder holds records: read them as the application does.
    RecordEncodings::registerAll(store);
    try {
        store.openBox(QString::fromLocal8Bit(argv[2]));
    } catch (const BoxError &e) {
        std::printf("error: %s\n", e.what());
        return 3;
    }
    std::puts("open");
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    store.closeAll();
    return 0;
}
