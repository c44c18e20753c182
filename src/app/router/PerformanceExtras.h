#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The small map that may travel with a push of "/performance/:id". Every key
// is optional; a missing map is an empty map. Callers always pass the listed
// types, so a value of another type is a programming error: it is logged and
// read as absent rather than taking the screen down on stage.
struct PerformanceExtras
{
    std::optional<QStringList> songIds; // none: no list to step through
    std::optional<int> currentIndex;
    bool isShuffleMode = false;
    bool autoStart = false;
    // A set list's choices for the song: the version to show and the
    // semitones to move it by; none: its first version, as written.
    std::optional<QString> version;
    std::optional<int> transposition;

    static PerformanceExtras fromVariant(const QVariant &extra);
    QVariantMap toVariantMap() const;

    friend bool operator==(const PerformanceExtras &, const PerformanceExtras &) = default;
};
