/*
 * Constructs the provider; its repository member is simply default-constructed.
 */
#include "TagRepositoryProvider.h"

TagRepositoryProvider::TagRepositoryProvider(ProviderContainer &) {}
