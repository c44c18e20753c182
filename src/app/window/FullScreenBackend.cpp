/*
 * Out-of-line destructor for the abstract full-screen interface.
 */
#include "FullScreenBackend.h"

FullScreenBackend::~FullScreenBackend() = default;
