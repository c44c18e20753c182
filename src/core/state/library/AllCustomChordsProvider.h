#pragma once

#include "data/records/CustomChord.h"
#include "data/repositories/CustomChordRepository.h"
#include "state/AsyncProvider.h"

#include <QList>

#include <memory>

class ProviderContainer;

// The user's own chords, sorted by their order. It depends on no other
// provider, so it reloads only when the chord screens invalidate it.
class AllCustomChordsProvider : public AsyncProvider
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit AllCustomChordsProvider(ProviderContainer &container);

    // The current list: the previous one during a reload, empty before the
    // first load or after an error.
    const QList<std::shared_ptr<const CustomChord>> &customChords() const { return m_chords; }
    int count() const { return static_cast<int>(m_chords.size()); }

protected:
    void load() override;

private:
    CustomChordRepository m_repository;
    QList<std::shared_ptr<const CustomChord>> m_chords;
};
