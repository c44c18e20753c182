#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <array>

// Standard input and output as every command uses them. A command whose
// output did not arrive has failed, whatever it computed: each write, the
// final flush and the close are checked, and a failure throws, which CliApp
// reports as its one line on standard error with exit status 2. Reading
// likewise tells an empty input from one that could not be read.
class CliStreams
{
public:
    CliStreams() = delete;

    // Throws std::runtime_error when the device is closed or takes fewer
    // bytes than given.
    static void write(QIODevice &out, QByteArrayView bytes);
    static void write(QIODevice &out, const QString &text);

    // Flushes and closes standard output (a file device: its buffer and the C
    // library's), so a full disk or /dev/full is known before the exit
    // status is. Other devices are left as they are. Throws like write().
    static void finish(QIODevice &out);

    // All of standard input. Throws std::runtime_error when it is closed or a
    // read fails (a folder given as input fails here, not as an empty text).
    static QByteArray readAll(QIODevice &in);

    // Which of the descriptors 0, 1 and 2 the caller left closed. Each is
    // then held open on the null device, so that no file this process opens
    // later (a box file, a lock) takes its number and receives output meant
    // for the terminal. Call first thing in main; does nothing where there
    // are no such descriptors.
    static std::array<bool, 3> holdClosedStandardDescriptors();
};
