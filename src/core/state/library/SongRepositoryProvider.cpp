/*
 * Constructs the provider; its repository member is simply default-constructed.
 */
#include "SongRepositoryProvider.h"

SongRepositoryProvider::SongRepositoryProvider(ProviderContainer &) {}
