#pragma once

#include "SortMode.h"

#include <QObject>

class ProviderContainer;

// The library's sort order; by title until the user picks another.
class SortModeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LibrarySort::SortMode value READ value WRITE set NOTIFY changed)

public:
    explicit SortModeProvider(ProviderContainer &container);

    SortMode value() const { return m_value; }
    // Emits changed() only on a real change.
    void set(SortMode value);

Q_SIGNALS:
    void changed();

private:
    SortMode m_value = SortMode::Title;
};
