/*
 * Loads every custom chord; a failed read leaves the list empty and rethrows.
 */
#include "AllCustomChordsProvider.h"

AllCustomChordsProvider::AllCustomChordsProvider(ProviderContainer &) {}

void AllCustomChordsProvider::load()
{
    try {
        m_chords = m_repository.getAll();
    } catch (...) {
        m_chords.clear();
        throw;
    }
}
